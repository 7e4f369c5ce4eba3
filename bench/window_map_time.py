#!/usr/bin/python3
"""Starts a program and prints the milliseconds until its first window is mapped on the display.

The root window's substructure events are watched before the program starts, so the time is
that of the server's map event, not of a later look at the window list.
Usage: window_map_time.py PROGRAM [ARGUMENT...]; the program keeps running, its PID is printed
on the second line.
"""
import subprocess
import sys
import time

from Xlib import X, display

d = display.Display()
root = d.screen().root
root.change_attributes(event_mask=X.SubstructureNotifyMask)
d.sync()

start = time.monotonic()
program = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
deadline = start + 10
while time.monotonic() < deadline:
    if program.poll() is not None:
        sys.exit("the program ended before its window appeared")
    while d.pending_events():
        if d.next_event().type == X.MapNotify:
            print(f"{(time.monotonic() - start) * 1000:.1f}")
            print(program.pid)
            sys.exit(0)
    time.sleep(0.0005)
sys.exit("no window after 10 s")
