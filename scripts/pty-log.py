#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on a terminal of its own and copies what it writes there to a file.

    pty-log.py LOG COMMAND [ARGUMENT...]

A program that writes to a terminal writes each line as it ends; the same
program writing to a file keeps its lines until it has a block of them. Run
this way, a program's log (Orca's --debug-file=/dev/stdout) reaches LOG line by
line, as it is written, so that a caller can wait on a line. Line ends are
written as the program wrote them, without the terminal's carriage returns.

A TERM, INT or HUP signal is passed on to the command; this program exits
with the command's status once the command has ended (128 and the signal's
number when a signal ended it).
"""

import os
import pty
import signal
import sys
import termios


def main():
    log_path = sys.argv[1]
    command = sys.argv[2:]
    pid, terminal = pty.fork()
    if pid == 0:
        # The terminal takes a line end as it is written, not as "\r\n".
        attributes = termios.tcgetattr(0)
        attributes[1] &= ~termios.ONLCR
        termios.tcsetattr(0, termios.TCSANOW, attributes)
        try:
            os.execvp(command[0], command)
        except OSError as error:
            print(f"pty-log.py: {command[0]}: {error.strerror}", file=sys.stderr)
        os._exit(127)

    def pass_on(signal_number, _frame):
        try:
            os.kill(pid, signal_number)
        except ProcessLookupError:
            pass

    for signal_number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signal_number, pass_on)

    with open(log_path, "ab", buffering=0) as log:
        while True:
            try:
                data = os.read(terminal, 65536)
            except InterruptedError:
                continue
            except OSError:
                # The terminal's other end is closed: the command has ended.
                break
            if not data:
                break
            log.write(data)
    while True:
        try:
            _, status = os.waitpid(pid, 0)
            break
        except InterruptedError:
            continue
    if os.WIFSIGNALED(status):
        return 128 + os.WTERMSIG(status)
    return os.WEXITSTATUS(status)


if __name__ == "__main__":
    sys.exit(main())
