#pragma once

#include "platform/movie/MovieSettings.h"
#include "toolkit/ovTabbedWindow.h"

class ovButton;
class ovCaption;
class ovEditField;
class ovMenu;
class ovSlider;

// The movie's "Compression Settings" window: the codec (Animation, PNG, Photo - JPEG), the depth (24 bits, or 32
// with the alpha channel; Photo JPEG has no alpha), the quality (Photo JPEG's, the others are lossless) and the
// frame rate, with OK and Cancel. Return acts as OK and Escape as Cancel; only OK hands the settings back.
class MovieCompressionDialog : public ovTabbedWindow {
public:
    enum Command { kOk = 1, kCancel = 2, kCodec = 3, kDepth = 4, kQuality = 5, kFrameRate = 6 };
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 170;
    static constexpr const char* kTitle = "Compression Settings";

    // Created centred on the screen and shown, showing the settings.
    explicit MovieCompressionDialog(const MovieSettings& initial);
    ~MovieCompressionDialog() override;

    // Opens the window over the settings and runs it modally; true on OK, with the chosen settings written back.
    static bool choose(MovieSettings& settings);

    // The settings the controls show.
    MovieSettings settings() const;
    bool accepted() const { return accepted_; }

    ovMenu* codecMenu() const { return codec_; }
    ovMenu* depthMenu() const { return depth_; }
    ovSlider* qualitySlider() const { return quality_; }
    ovEditField* frameRateField() const { return rate_; }

    const char* className() const override { return "MovieCompressionDialog"; }
    bool onCommand(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;

private:
    // Photo JPEG has no alpha and a quality; the lossless codecs have no quality.
    void matchCodec();

    MovieSettings initial_;
    bool accepted_ = false;
    bool forwardingKey_ = false;
    ovCaption* captions_[4] = {};
    ovMenu* codec_ = nullptr;
    ovMenu* depth_ = nullptr;
    ovSlider* quality_ = nullptr;
    ovEditField* rate_ = nullptr;
    ovButton* ok_ = nullptr;
    ovButton* cancel_ = nullptr;
};
