// The engine library's translation units live in its sub-folders; this one
// keeps the library non-empty while they are being written.
