"""Asks a top-level window to close as a window manager's close box does:
the X client message WM_DELETE_WINDOW of the WM_PROTOCOLS protocol, sent
through libX11 (the virtual X servers of the tests run no window manager,
so a key such as Alt+F4 reaches no one). Or, where a window manager runs,
asks it to close the window as a pager does (_NET_CLOSE_WINDOW)."""
import contextlib
import ctypes
import ctypes.util
import os

CLIENT_MESSAGE = 33


class _ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong),
                ('message_type', ctypes.c_ulong), ('format', ctypes.c_int),
                ('data', ctypes.c_long * 5)]


class _Event(ctypes.Union):
    # An XEvent is 24 longs whatever its kind.
    _fields_ = [('xclient', _ClientMessage), ('pad', ctypes.c_long * 24)]


@contextlib.contextmanager
def x_display():
    """libX11 (through ctypes) and a connection to the test's display, closed
    at the end of the block; (None, None) when either cannot be reached."""
    name = ctypes.util.find_library('X11')
    x11 = ctypes.CDLL(name) if name else None
    display = None
    if x11 is not None:
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(os.environ.get('DISPLAY', '').encode())
    if not display:
        yield None, None
        return
    try:
        yield x11, display
    finally:
        x11.XCloseDisplay(display)


def _send_client_message(window, message_type, data, to_root=False):
    """The 32-bit client message `message_type` (an atom name) about
    `window`, with `data` (atom names are interned), sent to the window or,
    `to_root`, to the root window for the window manager. False when the X
    library or the display cannot be reached."""
    with x_display() as (x11, display):
        if display is None:
            return False
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(_Event)]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        event = _Event()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.send_event = 1
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(display, message_type, 0)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = x11.XInternAtom(display, value, 0) \
                if isinstance(value, bytes) else value
        if to_root:
            substructure_notify, substructure_redirect = 1 << 19, 1 << 20
            x11.XSendEvent(display, x11.XDefaultRootWindow(display), 0,
                           substructure_notify | substructure_redirect, ctypes.byref(event))
        else:
            x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x11.XSync(display, 0)
    return True


def ask_window_to_close(window_id):
    """`window_id` as xwininfo lists it ("0x1a00007"). False when the X
    library or the display cannot be reached."""
    # The time: CurrentTime.
    return _send_client_message(int(window_id, 16), b'WM_PROTOCOLS', (b'WM_DELETE_WINDOW', 0))


def ask_window_manager_to_close(window_id):
    """The window manager asked to close `window_id` (as xwininfo or xdotool
    lists it) as a pager or a task bar asks it: it sends the window the
    request its close box sends. False when the X library or the display
    cannot be reached."""
    # CurrentTime, and 2: asked for by the user, through a pager.
    return _send_client_message(int(str(window_id), 0), b'_NET_CLOSE_WINDOW', (0, 2),
                                to_root=True)
