#!/usr/bin/env python3
"""Presses Return on the X display in $DISPLAY, with the pointer in the middle of the screen (an
X server with no window manager gives the keyboard to the window under the pointer). Helper of
bench/idle_cpu.sh --round, which starts a round paused on its help panel. Needs libXtst."""

import ctypes
import ctypes.util
import sys

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst_name = ctypes.util.find_library("Xtst") or "libXtst.so.6"
try:
    xtst = ctypes.CDLL(xtst_name)
except OSError:
    sys.exit("press_return: libXtst is not installed (package libxtst6)")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("press_return: cannot open the display")
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
screen = x11.XDefaultScreen(display)
xtst.XTestFakeMotionEvent(display, screen, x11.XDisplayWidth(display, screen) // 2, x11.XDisplayHeight(display, screen) // 2, 0)
key = x11.XKeysymToKeycode(display, 0xFF0D)  # XK_Return
xtst.XTestFakeKeyEvent(display, key, 1, 0)
xtst.XTestFakeKeyEvent(display, key, 0, 30)
x11.XFlush(display)
x11.XCloseDisplay(display)
