// Linked into every test program. The address sanitizer's own guess at the size of a thread's
// dynamic TLS block (it reads a header that this C library no longer writes) can turn into a wild
// range when the GL driver's threads are about, and the leak check then crashes at exit, depending
// only on where blocks happened to land. Without the interception the blocks are still found: they
// are ordinary heap blocks reached from the thread's own table.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
