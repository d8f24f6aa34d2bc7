// The PostgreSQL ODBC driver keeps some of its allocations for the life of the process
// (and loses a few when a session is ended by the server); those are the driver's, not
// ours, so the leak checker of the sanitizer builds leaves them out. The speech
// recognizer's grammar parser (sphinxbase) keeps its parse strings likewise, and Qt
// WebEngine's browser side its own and the font configurations it asks fontconfig for. The C
// library's locale loader keeps the path list it builds when a locale is first loaded.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:psqlodbcw.so\n"
           "leak:libodbc.so\n"
           "leak:libodbcinst.so\n"
           "leak:libpq.so\n"
           "leak:libsphinxbase.so\n"
           "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n"
           "leak:argz_add_sep\n";
}
