/* The C interface between Torvaline and a plug-in library (a shared object in the plug-in
   folder). A plug-in exports three functions:

     int torvaline_plugin_abi(void);          returns TORVALINE_PLUGIN_ABI
     int torvaline_plugin_initialise(void);   0 when ready; called once after loading
     int32_t torvaline_plugin_call(const char* function, const TorvalinePluginParameter* parameters,
                                   size_t count, const TorvalinePluginHost* host);
                                              the function's result; 0 is success

   During a call the plug-in gives back its items in order through the host's functions:
   plain values, a record array that replaces the program's (cells row by row, rows 0 to
   `rows` - 1, columns 0 to `columns` - 1), and an error number and text. Texts are
   Windows-1252 bytes with their lengths; nothing the plug-in is given outlives the call. */
#ifndef TORVALINE_PLUGIN_ABI_H
#define TORVALINE_PLUGIN_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TORVALINE_PLUGIN_ABI 1

enum TorvalinePluginParameterKind { TORVALINE_PARAMETER_TEXT = 0, TORVALINE_PARAMETER_TABLE = 1 };

typedef struct TorvalinePluginParameter {
    int kind;
    const char* text; /* TEXT */
    size_t length;
    int rows, columns; /* TABLE: cells[row * columns + column] with its length */
    const char* const* cells;
    const size_t* cellLengths;
} TorvalinePluginParameter;

typedef struct TorvalinePluginHost {
    void* context;
    void (*return_value)(void* context, const char* text, size_t length);
    void (*return_table)(void* context, int rows, int columns, const char* const* cells, const size_t* cellLengths);
    void (*set_error)(void* context, int32_t number, const char* text, size_t length);
} TorvalinePluginHost;

typedef int (*TorvalinePluginAbiFunction)(void);
typedef int (*TorvalinePluginInitialiseFunction)(void);
typedef int32_t (*TorvalinePluginCallFunction)(const char* function, const TorvalinePluginParameter* parameters,
                                               size_t count, const TorvalinePluginHost* host);

#ifdef __cplusplus
}
#endif

#endif
