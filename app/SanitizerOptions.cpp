// Linked into the game and the test programs in sanitizer builds.

// fontconfig keeps its font cache for the life of the process and never frees it at exit;
// leak checking stays on for everything else.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
