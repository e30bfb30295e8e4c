#pragma once
// The messages a model reader or writer left while it went on (entities left out, a file refused for its size,
// references out of range), shown to the user in the program's alert once the import or export is over.

#include <string>

class ExchangeNotes;

// The alert's text: the first kShownExchangeNotes messages, one a line, and how many more there were; empty when
// there is nothing to tell (the OBJ reader's "OBJ import done." is progress, not news).
constexpr int kShownExchangeNotes = 8;
std::string exchangeNotesText(const ExchangeNotes& notes);
// Shows that text in the alert unless it is empty.
void showExchangeNotes(const ExchangeNotes& notes);
