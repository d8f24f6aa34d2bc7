// Leaks of the system libraries that the server tests go through, which the leak checker of
// the sanitized build is told to pass over; it still reports every leak of ours.
//   psqlodbcw.so             the PostgreSQL ODBC driver keeps a few bytes until the process ends
//   _ppdCacheCreateWithPPD   libcups, when Qt reads a queue's PPD options (duplex, trays)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:psqlodbcw.so\n"
           "leak:_ppdCacheCreateWithPPD\n";
}
