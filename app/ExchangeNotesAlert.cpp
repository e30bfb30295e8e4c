// The alert of the model readers' and writers' messages.
#include "app/ExchangeNotesAlert.h"

#include "exchange/ExchangeNotes.h"
#include "toolkit/ovAlert.h"

namespace {

constexpr char kProgressNote[] = "OBJ import done.";

} // namespace

std::string exchangeNotesText(const ExchangeNotes& notes) {
    std::string text;
    long shown = 0, told = 0;
    for (int i = 0; i < notes.keptCount(); ++i) {
        if (notes.kept(i) == kProgressNote) continue;
        ++told;
        if (shown == kShownExchangeNotes) continue;
        text += "\r" + notes.kept(i);
        ++shown;
    }
    // Notes past the kept ones were only counted; the progress line is among the kept when it was written.
    const long untold = told - shown + (notes.total() - notes.keptCount());
    if (untold > 0) text += "\r(and " + std::to_string(untold) + " further messages)";
    return text.empty() ? text : text + "\r";
}

void showExchangeNotes(const ExchangeNotes& notes) {
    const std::string text = exchangeNotesText(notes);
    if (!text.empty()) ovMessageBox(text.c_str(), nullptr);
}
