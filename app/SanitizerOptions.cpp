// Linked into the game and the test programs in sanitizer builds only.
//
// Leak checking stays on for everything of ours; these are the libraries underneath that keep
// memory for the life of the process on purpose, one entry each with the reason. A leak report
// names a library only while it is still loaded: see dlclose below.
extern "C" const char* __lsan_default_suppressions() {
    return
        // fontconfig keeps its font cache for the life of the process and frees it only in
        // FcFini, which nothing may call while another user of fontconfig (SDL_ttf, librsvg
        // through pango) could still hold a pattern.
        "leak:libfontconfig.so\n"
        // SDL talks to the session bus (screen saver, input method) through libdbus, whose
        // process-wide state goes only in dbus_shutdown; SDL leaves that call to the program on
        // purpose, as any other library in the process may share the connection. Seen under a
        // real X server, never with the dummy drivers.
        "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// SDL and the GL loader unload what they opened (the X11 extensions, the Mesa driver) when the
// window closes, before the leak check at exit. An unloaded library's memory is then reported
// with no module name, which no suppression can match, and whatever the library still reached
// from its own globals counts as lost. Keeping every library loaded until exit lets the check
// see those globals and name the library. Sanitizer builds only: the game itself unloads as
// usual.
extern "C" int dlclose(void*) { return 0; }
