#pragma once

// Opens a document or address with the user's associated program through xdg-open, started with an argument
// vector (never through a shell). Answers whether the program could be started; it runs on its own and is
// reaped in the background.
bool shellOpen(const char* target);
