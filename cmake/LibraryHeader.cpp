// Precompiles the standard headers the libraries share (cmake/Kinemora.cmake): a library of one empty file, so
// that the header is compiled with the flags of the libraries.
