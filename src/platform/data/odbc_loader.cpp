// The ODBC calls the engine makes (the database connections of odbc_database.cpp), answered
// here: the driver manager and the library under it are loaded on the first call instead of
// at every program's start, as a run that drafts and prints a document connects to nothing.
// The definitions are hidden, so they serve the engine alone and a program that links the
// driver manager itself keeps its own calls. Without the library every call fails as a
// driver manager's would, with SQL_ERROR.
#include <sql.h>
#include <sqlext.h>

#include "platform/loaded_library.h"

namespace {

// One pointer for each ODBC call defined below. decltype takes the type from the ODBC headers
// without using the function, so a pointer can't drift from the declared signature. A further call
// needs a field here, a take() in odbc() and a definition at the end.
struct OdbcLibrary {
    decltype(&::SQLAllocHandle) allocHandle = nullptr;
    decltype(&::SQLBindParameter) bindParameter = nullptr;
    decltype(&::SQLDescribeCol) describeCol = nullptr;
    decltype(&::SQLDisconnect) disconnect = nullptr;
    decltype(&::SQLDriverConnect) driverConnect = nullptr;
    decltype(&::SQLEndTran) endTran = nullptr;
    decltype(&::SQLExecDirect) execDirect = nullptr;
    decltype(&::SQLFetch) fetch = nullptr;
    decltype(&::SQLFreeHandle) freeHandle = nullptr;
    decltype(&::SQLGetConnectAttr) getConnectAttr = nullptr;
    decltype(&::SQLGetData) getData = nullptr;
    decltype(&::SQLGetDiagRec) getDiagRec = nullptr;
    decltype(&::SQLGetInfo) getInfo = nullptr;
    decltype(&::SQLNumResultCols) numResultCols = nullptr;
    decltype(&::SQLRowCount) rowCount = nullptr;
    decltype(&::SQLSetConnectAttr) setConnectAttr = nullptr;
    decltype(&::SQLSetEnvAttr) setEnvAttr = nullptr;
    decltype(&::SQLSetStmtAttr) setStmtAttr = nullptr;
    // forward() reads this before it uses a pointer, so the pointers count only when it is true.
    bool loaded = false;
};

// The library, loaded on the first call; `loaded` false when it or one of its calls is missing.
const OdbcLibrary& odbc() {
    // A function-local static is initialised once, even when several threads arrive together. A
    // failed load is kept like a good one: the library is not tried again while the program runs.
    static const OdbcLibrary library = [] {
        OdbcLibrary made;
        // The pointers taken here are used long after this local object is gone, so they depend on
        // the library staying in memory beyond its lifetime.
        torvaline::LoadedLibrary loaded("libodbc.so.2");
        // Field and name are paired by hand. The compiler can't notice a string that names another
        // call, so each line has to be checked against its field.
        loaded.take(made.allocHandle, "SQLAllocHandle");
        loaded.take(made.bindParameter, "SQLBindParameter");
        loaded.take(made.describeCol, "SQLDescribeCol");
        loaded.take(made.disconnect, "SQLDisconnect");
        loaded.take(made.driverConnect, "SQLDriverConnect");
        loaded.take(made.endTran, "SQLEndTran");
        loaded.take(made.execDirect, "SQLExecDirect");
        loaded.take(made.fetch, "SQLFetch");
        loaded.take(made.freeHandle, "SQLFreeHandle");
        loaded.take(made.getConnectAttr, "SQLGetConnectAttr");
        loaded.take(made.getData, "SQLGetData");
        loaded.take(made.getDiagRec, "SQLGetDiagRec");
        loaded.take(made.getInfo, "SQLGetInfo");
        loaded.take(made.numResultCols, "SQLNumResultCols");
        loaded.take(made.rowCount, "SQLRowCount");
        loaded.take(made.setConnectAttr, "SQLSetConnectAttr");
        loaded.take(made.setEnvAttr, "SQLSetEnvAttr");
        loaded.take(made.setStmtAttr, "SQLSetStmtAttr");
        // One missing call turns off all of them, so a connection can't open and then fail halfway
        // for want of a function.
        made.loaded = loaded.complete();
        return made;
    }();
    return library;
}

// The call of the loaded library, or SQL_ERROR without it.
template <typename Call, typename... Arguments>
SQLRETURN forward(Call OdbcLibrary::*call, Arguments... arguments) {
    // `call` picks the field: SQLFetch passes &OdbcLibrary::fetch, and (library.*call)(statement)
    // runs the pointer stored there. Arguments go by value, but pointers among them still lead to
    // the caller's variables, so results land there directly. Without the library those variables
    // are not written and keep what the caller put in them.
    const OdbcLibrary& library = odbc();
    return library.loaded ? (library.*call)(arguments...) : SQL_ERROR;
}

}  // namespace

#pragma GCC visibility push(hidden)
extern "C" {

// These definitions bear the names and C linkage of the ODBC headers, so the engine's calls link
// to them unchanged. This is the first one OpenOdbcDatabase makes, so it triggers the load, and
// its SQL_ERROR stops the opening before any other call.
SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* output) {
    return forward(&OdbcLibrary::allocHandle, type, input, output);
}

// Only addresses pass through and nothing is copied, so the value and its indicator must stay in
// place until the statement has run.
SQLRETURN SQL_API SQLBindParameter(SQLHSTMT statement, SQLUSMALLINT number, SQLSMALLINT inputOutput,
                                   SQLSMALLINT valueType, SQLSMALLINT parameterType, SQLULEN columnSize,
                                   SQLSMALLINT digits, SQLPOINTER value, SQLLEN bufferLength, SQLLEN* indicator) {
    return forward(&OdbcLibrary::bindParameter, statement, number, inputOutput, valueType, parameterType, columnSize,
                   digits, value, bufferLength, indicator);
}

SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT statement, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT bufferLength,
                                 SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                                 SQLSMALLINT* digits, SQLSMALLINT* nullable) {
    return forward(&OdbcLibrary::describeCol, statement, column, name, bufferLength, nameLength, dataType, columnSize,
                   digits, nullable);
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC connection) { return forward(&OdbcLibrary::disconnect, connection); }

// The driver manager loads the database's own driver during this call, so a failure here can come
// from that driver even though libodbc itself was found.
SQLRETURN SQL_API SQLDriverConnect(SQLHDBC connection, SQLHWND window, SQLCHAR* in, SQLSMALLINT inLength, SQLCHAR* out,
                                   SQLSMALLINT outMax, SQLSMALLINT* outLength, SQLUSMALLINT completion) {
    return forward(&OdbcLibrary::driverConnect, connection, window, in, inLength, out, outMax, outLength, completion);
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT completion) {
    return forward(&OdbcLibrary::endTran, type, handle, completion);
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
    return forward(&OdbcLibrary::execDirect, statement, text, length);
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT statement) { return forward(&OdbcLibrary::fetch, statement); }

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle) {
    return forward(&OdbcLibrary::freeHandle, type, handle);
}

// `value` is written to here, while in the SQLSet calls below it is an input.
SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC connection, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                    SQLINTEGER* length) {
    return forward(&OdbcLibrary::getConnectAttr, connection, attribute, value, bufferLength, length);
}

// Holds no position of its own: repeated calls for one column go on where the last stopped because
// the driver remembers it, which is what readText() builds on.
SQLRETURN SQL_API SQLGetData(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target,
                             SQLLEN bufferLength, SQLLEN* indicator) {
    return forward(&OdbcLibrary::getData, statement, column, targetType, target, bufferLength, indicator);
}

// SQL_ERROR from here also ends the record loop in diagnostics(), so that loop can't run on
// without the library.
SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT record, SQLCHAR* state,
                                SQLINTEGER* native, SQLCHAR* message, SQLSMALLINT bufferLength, SQLSMALLINT* length) {
    return forward(&OdbcLibrary::getDiagRec, type, handle, record, state, native, message, bufferLength, length);
}

SQLRETURN SQL_API SQLGetInfo(SQLHDBC connection, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT bufferLength,
                             SQLSMALLINT* length) {
    return forward(&OdbcLibrary::getInfo, connection, type, value, bufferLength, length);
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT statement, SQLSMALLINT* columns) {
    return forward(&OdbcLibrary::numResultCols, statement, columns);
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT statement, SQLLEN* rows) {
    return forward(&OdbcLibrary::rowCount, statement, rows);
}

// `value` may be a real pointer or an integer cast to one, such as SQL_AUTOCOMMIT_OFF, depending
// on the attribute. It is passed on untouched and must not be dereferenced here; the same holds
// for the two calls below.
SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC connection, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
    return forward(&OdbcLibrary::setConnectAttr, connection, attribute, value, length);
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV environment, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
    return forward(&OdbcLibrary::setEnvAttr, environment, attribute, value, length);
}

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
    return forward(&OdbcLibrary::setStmtAttr, statement, attribute, value, length);
}

}  // extern "C"
#pragma GCC visibility pop
