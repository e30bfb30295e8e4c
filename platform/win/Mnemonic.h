// The keyboard letter of a menu title or a control's text: the character after its '&'.
#pragma once

namespace kinemora::win {

// The letter after the text's '&' (a doubled '&' stands for a plain one), folded to upper case, or 0 when the
// text marks none.
char mnemonicLetter(const char* text);

} // namespace kinemora::win
