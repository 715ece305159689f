#pragma once
// How the program comes up, runs and goes down again. Main() runs, in this order:
//   1. the framework's run time (the Qt application object);
//   2. module initialisation (the module globals take their initial values);
//   3. Startup(): the plug-in table, the file types, the application object with its menu
//      bar, the menu handlers bound by item name, the controller window;
//   4. the event loop, whose first event is the application's Open, followed by the
//      controller window's Open;
//   5. anything that escapes steps 3 and 4 goes to the application's unhandled-exception
//      handling;
//   6. module finalisation: the engine goes first (its threads killed, and the work they
//      left on workers waited for), then the file types, both menu bars, the settings store,
//      the log's subscribers and error codes, the help engine and the updater; nothing is
//      written here (the application's Close saved the settings);
//   7. the framework's shut-down, whose result is the exit status.

#include <QString>
#include <functional>

namespace AppStart {

int Main(int argc, char** argv);

// Module initialisation and finalisation.
void InitModules();
void FinalizeModules();

// Steps of Startup(), in order. Startup returns 0, or a non-zero exit status when the
// plug-in bundles could not be bound (after telling the user).
int Startup();
bool InitPlugins();
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
void MakeDefaultView();

} // namespace AppStart
