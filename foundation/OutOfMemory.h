#pragma once

// How allocation failure is reported everywhere: running out of memory throws a null pointer (of type void*),
// which the catch-all handlers around the set-up window and the host commands turn into their messages.
[[noreturn]] void throwOutOfMemory();
