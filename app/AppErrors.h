#pragma once

// What the set-up phase throws when an operation cannot go on: the plain failure, and the failure that carries
// the error code of the operation that failed (a new scene that could not be opened, for instance).
struct eBaseError {};

struct eVellError {
    int code = 0;
};
