"""A loopback FTP server for the transfer tests: one user whose home is the given folder.

With --cert it speaks explicit TLS and requires it for login and data; without, plain FTP
only. It prints its port on the first line of its output once it listens, and serves until
it is killed.
"""
import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer



class HandshakeFirstDTPHandler(TLS_DTPHandler):
    """A data connection that takes the TLS handshake before the transfer command.

    pyftpdlib closes a data connection that sends anything before its command, but
    libcurl secures the data connection as soon as it is made.
    """

    def readable(self):
        if self._ssl_accepting:
            return True
        return super().readable()


parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--password", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
args = parser.parse_args()

authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm="elradfmw")
if args.cert:
    handler = TLS_FTPHandler
    handler.certfile = args.cert
    handler.keyfile = args.key
    handler.tls_control_required = True
    handler.tls_data_required = True
    handler.dtp_handler = HandshakeFirstDTPHandler
else:
    handler = FTPHandler
handler.authorizer = authorizer
handler.passive_ports = None
handler.banner = "test server ready"

server = FTPServer(("127.0.0.1", 0), handler)
print(server.socket.getsockname()[1], flush=True)
sys.stdout.close()
server.serve_forever(handle_exit=False)
