"""Keys for letters the X server's keyboard map lacks (Cyrillic ones on the
virtual servers of the tests), bound on unused key codes before the program
starts. xdotool would otherwise bind such a letter for the one key press and
unbind it at once: a program that reads the changed map only after that
finds the key without its letter and drops it. Needs a server that keeps
its map between clients (Xvfb -noreset)."""
import ctypes

from window_close import x_display


def bind_letters(names):
    """Binds each keysym of `names` ("Cyrillic_de") to a key code that has
    none. False when the X library or the display cannot be reached or
    there are too few free key codes."""
    with x_display() as (x11, display):
        if display is None:
            return False
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_int)]
        x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int)]
        x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                               ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XFree.argtypes = [ctypes.c_void_p]
        low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
        count = high.value - low.value + 1
        table = x11.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per))
        if not table:
            return False
        free = [low.value + i for i in range(count)
                if all(table[i * per.value + j] == 0 for j in range(per.value))]
        x11.XFree(table)
        # From the top, leaving the lower free codes to xdotool.
        free.reverse()
        if len(free) < len(names):
            return False
        for code, name in zip(free, names):
            keysym = (ctypes.c_ulong * 1)(x11.XStringToKeysym(name.encode()))
            x11.XChangeKeyboardMapping(display, code, 1, keysym, 1)
        x11.XSync(display, 0)
    return True
