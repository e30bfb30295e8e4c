// MovieCompressionDialog: the codec, depth, quality and frame rate a movie is written with.
#include "panels/output/MovieCompressionDialog.h"

#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovSlider.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kKeyReturn = 13;
constexpr int kKeyPadEnter = 3;
constexpr int kKeyEscape = 27;
constexpr int kCaptionX = 10;
constexpr int kControlX = 90;
constexpr int kControlWidth = 190;
constexpr int kRowHeight = 17;
constexpr int kFirstRow = 12;
constexpr int kRowStep = 26;
// The slider shows percent; the settings keep the finer scale of spatial quality.
constexpr double kPercent = 100.0;
constexpr double kSlowestRate = 1.0;
constexpr double kFastestRate = 240.0;

// Turns a position and a size into the corner coordinates ovRect takes: box(90, 12, 190, 17) gives
// ovRect(90, 12, 280, 29).
ovRect box(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

} // namespace

MovieCompressionDialog::MovieCompressionDialog(const MovieSettings& initial)
    : ovTabbedWindow(box(0, 0, kWidth, kHeight), nullptr, kTitle, {.popup = true}), initial_(initial) {
    create();
    const char* const captions[4] = {"Compressor:", "Depth:", "Quality:", "Frame Rate:"};
    for (int row = 0; row < 4; ++row)
        captions_[row] = new ovCaption(box(kCaptionX, kFirstRow + 2 + row * kRowStep, kControlX - kCaptionX, 14), this,
                                       captions[row], 0, ovCaption::kLeftTop, nullptr, true);
    codec_ = new ovMenu(box(kControlX, kFirstRow, kControlWidth, kRowHeight), this, kCodec, 0, nullptr, false);
    // Item ids are the table index plus one, and settings() subtracts that one again, so the two
    // must change together.
    for (int i = 0; i < static_cast<int>(std::size(kMovieCodecs)); ++i)
        codec_->addItem(movieCodecName(kMovieCodecs[i]), i + 1);
    depth_ =
        new ovMenu(box(kControlX, kFirstRow + kRowStep, kControlWidth, kRowHeight), this, kDepth, 0, nullptr, false);
    depth_->addItem("Millions of Colors", 24);
    depth_->addItem("Millions of Colors+ (alpha)", 32);
    quality_ = new ovSlider("", box(kControlX, kFirstRow + 2 * kRowStep, kControlWidth, 28), this, kQuality,
                            {.minimum = 0.0, .maximum = kPercent, .value = kPercent});
    rate_ = new ovEditField(box(kControlX, kFirstRow + 3 * kRowStep + 6, 60, kRowHeight), this, kFrameRate,
                            {.digitsOnly = true});
    rate_->setRange(kSlowestRate, kFastestRate);
    // Cancel and OK where every option dialog of the program has them.
    cancel_ = new ovButton(box(kWidth - 142, kHeight - 30, 62, 20), this, "Cancel", kCancel, false, nullptr);
    ok_ = new ovButton(box(kWidth - 72, kHeight - 30, 62, 20), this, "OK", kOk, false, nullptr);
    addTabStop(codec_);
    addTabStop(depth_);
    addTabStop(rate_);

    // A codec that is not in kMovieCodecs selects no item here.
    for (int i = 0; i < static_cast<int>(std::size(kMovieCodecs)); ++i)
        if (kMovieCodecs[i] == initial.codec) codec_->selectItem(i + 1);
    // The depth item ids are the bit counts themselves; a depth other than 24 is shown as 32.
    depth_->selectItem(initial.depth == 24 ? 24 : 32);
    // Scales the stored quality to a whole percent, so half of kLosslessQuality shows as 50.
    quality_->setValue(std::round(initial.quality * kPercent / MovieSettings::kLosslessQuality));
    rate_->setDouble(initial.framesPerSecond);
    // Comes after the selections above because it reads the codec through settings(), which uses
    // the codec, depth, quality and rate controls.
    matchCodec();
    show();
    // The codec is chosen from the keyboard at once: arrows or its first letters, Return for OK.
    ovSetFocus(codec_);
}

// The window owns its controls and deletes them here, before the base window's destructor runs.
MovieCompressionDialog::~MovieCompressionDialog() {
    delete ok_;
    delete cancel_;
    delete rate_;
    delete quality_;
    delete depth_;
    delete codec_;
    for (ovCaption* caption : captions_) delete caption;
}

// The dialog object outlives the modal loop, so the accepted flag and the controls can still be
// read after it ends. On a cancel the caller's settings are left untouched.
bool MovieCompressionDialog::choose(MovieSettings& settings) {
    auto dialog = std::make_unique<MovieCompressionDialog>(settings);
    ovRunModalLoop(dialog.get());
    if (!dialog->accepted()) return false;
    settings = dialog->settings();
    return true;
}

// Starts from the settings the dialog was opened with and overwrites what the controls show, so a
// value that cannot be taken from a control keeps its initial one.
MovieSettings MovieCompressionDialog::settings() const {
    MovieSettings out = initial_;
    const int item = codec_->currentId();
    // The range check keeps an id that belongs to no codec item from indexing outside the table.
    if (item >= 1 && item <= static_cast<int>(std::size(kMovieCodecs))) out.codec = kMovieCodecs[item - 1];
    // Uses the codec settled just above, so that line has to come first. Photo JPEG gives 24
    // whatever the depth menu shows.
    out.depth = out.codec == MovieSettings::kPhotoJpeg || depth_->currentId() == 24 ? 24 : 32;
    out.quality = static_cast<int>(
        std::lround(std::clamp(quality_->value(), 0.0, kPercent) * MovieSettings::kLosslessQuality / kPercent));
    // A rate typed out of range keeps the scene's.
    const double typed = rate_->getDouble();
    if (typed >= kSlowestRate && typed <= kFastestRate) out.framesPerSecond = typed;
    return out;
}

// Runs at construction and after each codec command. Choosing Photo JPEG moves the depth to 24;
// going back to a lossless codec enables the 32 item again but leaves 24 selected.
void MovieCompressionDialog::matchCodec() {
    const bool jpeg = settings().codec == MovieSettings::kPhotoJpeg;
    depth_->enableItem(32, !jpeg);
    if (jpeg) depth_->selectItem(24);
    if (jpeg)
        quality_->enable();
    else
        quality_->disable();
}

bool MovieCompressionDialog::onCommand(ovEvent& event) {
    // Tab notices are offered to the base window first; one it does not take goes on to the switch
    // below.
    if (event.value == ovControl::kTabSeen && ovTabbedWindow::onCommand(event)) return true;
    switch (event.commandId) {
    // OK differs from Cancel only in this flag, which choose() reads once ovQuit has ended the
    // loop.
    case kOk: accepted_ = true; [[fallthrough]];
    case kCancel: ovQuit(); return true;
    case kCodec: matchCodec(); return true;
    // Depth, quality and frame rate need no action of their own, since settings() reads those
    // controls when asked.
    default: return true;
    }
}

bool MovieCompressionDialog::onKeyDown(ovEvent& event) {
    if (event.key == kKeyReturn || event.key == kKeyPadEnter) {
        // The key goes out as the button's command, so both ways of accepting share the code in
        // onCommand.
        sendCommand(kOk, 0, ovControl::kNotifyKind);
        return true;
    }
    if (event.key == kKeyEscape) {
        sendCommand(kCancel, 0, ovControl::kNotifyKind);
        return true;
    }
    // Other keys that reach the window itself choose the codec, as they do with its menu focused; the menu hands
    // back what it does not take, which then ends here.
    if (forwardingKey_) return false;
    // The flag is set only around the forwarded call. Without it, a key the menu hands back would
    // be sent to the menu again, without end.
    forwardingKey_ = true;
    const bool taken = codec_->onKeyDown(event);
    forwardingKey_ = false;
    return taken;
}
