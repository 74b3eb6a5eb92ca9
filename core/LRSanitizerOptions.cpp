// Run-time options of AddressSanitizer and UndefinedBehaviorSanitizer,
// built only into the sanitizer and fuzz builds. The runtimes read them
// before main, so they hold in the case runner's empty environment too;
// ASAN_OPTIONS and UBSAN_OPTIONS, when set, still override them.

// The symbolizer, found when the build was configured, names the functions
// and lines of a report: the case runner leaves no PATH to look it up.
#ifdef LR_SYMBOLIZER
#define LR_SYMBOLIZER_OPTION ":external_symbolizer_path=" LR_SYMBOLIZER
#else
#define LR_SYMBOLIZER_OPTION ""
#endif

// Locals stay on the real stack (no fake frames for catching a use after
// return): the engine measures script recursion by the addresses of its
// locals. Besides the defaults (every address fault, leaks at exit): a use
// of a global before it was built, and a string passed to the C library
// without its ending zero.
extern "C" const char *__asan_default_options()
{
    return "detect_stack_use_after_return=0:check_initialization_order=1:strict_init_order=1"
           ":strict_string_checks=1" LR_SYMBOLIZER_OPTION;
}

// The X keyboard library (libxkbcommon-x11) copies each atom name of the
// keymap out of the X server's reply with strndup and the name's length:
// the names in the reply do not end in a zero, and strndup reads no
// further than the length, so the copy is sound. With strict string
// checks AddressSanitizer measures the source of strndup up to its zero,
// past the end of the reply, and reports a read that never happens. Only
// calls that come from that library are let through; the engine's own
// string calls are checked as before.
extern "C" const char *__asan_default_suppressions()
{
    return "interceptor_via_lib:libxkbcommon-x11.so\n";
}

// The first undefined behaviour ends the run with the stack that led to it.
extern "C" const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:report_error_type=1" LR_SYMBOLIZER_OPTION;
}

// Qt keeps its font engines and glyph caches until its libraries unload,
// after the leak check has run once Qt Multimedia is loaded beside Qt Gui;
// the movie engine (GStreamer over GLib, the PulseAudio client) keeps its
// type registry and connections for the whole process; on an X server Qt
// talks to the session bus (accessibility, input methods) through D-Bus,
// whose connection lives as long: those blocks are not the engine's leaks.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libQt6Gui.so\nleak:libfreetype.so\nleak:libfontconfig.so\n"
           "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgstreamer-1.0.so\nleak:libpulse.so\n"
           "leak:libQt6Multimedia.so\nleak:libdbus-1.so\n";
}

// The suppressed blocks are not listed on standard error, which the script
// cases compare.
extern "C" const char *__lsan_default_options()
{
    return "print_suppressions=0";
}
