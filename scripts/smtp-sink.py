#!/usr/bin/python3
"""An SMTP server for the tests that delivers nothing: it keeps each message it receives as a
file "<time>-<n>.eml" in the spool folder, headed by X-MailFrom and X-RcptTo lines that record
the envelope. A file appears whole (written aside, then renamed), so a reader never sees half
a message. Runs until SIGTERM or SIGINT."""

import argparse
import itertools
import os
import signal
import sys
import time

from aiosmtpd.controller import Controller


class Spool:
    def __init__(self, folder):
        self.folder = folder
        self.counter = itertools.count(1)

    async def handle_DATA(self, server, session, envelope):
        name = f"{time.time_ns()}-{next(self.counter)}.eml"
        head = (f"X-MailFrom: {envelope.mail_from}\r\n"
                f"X-RcptTo: {', '.join(envelope.rcpt_tos)}\r\n").encode()
        body = envelope.original_content or b""
        aside = os.path.join(self.folder, "." + name)
        with open(aside, "wb") as out:
            out.write(head + body)
        os.replace(aside, os.path.join(self.folder, name))
        return "250 Message accepted for delivery"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--spool", required=True)
    args = parser.parse_args()
    os.makedirs(args.spool, exist_ok=True)

    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM, signal.SIGINT})
    controller = Controller(Spool(args.spool), hostname=args.host, port=args.port,
                            ready_timeout=10)
    try:
        controller.start()
    except Exception as error:  # the port was taken, most often
        print(f"smtp-sink: cannot listen on {args.host}:{args.port}: {error}", file=sys.stderr)
        return 1
    print(f"smtp-sink: listening on {args.host}:{args.port}", flush=True)
    signal.sigwait({signal.SIGTERM, signal.SIGINT})
    controller.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
