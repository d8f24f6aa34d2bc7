#!/usr/bin/env bash
# The servers the tests use, thrown away with the build folder.
#
#   services.sh start   starts PostgreSQL (with an ODBC DSN), Redis, cupsd (two PDF queues),
#                       nginx (before two service fronts) and an SMTP sink on free loopback
#                       ports, and writes their addresses to
#                       build/services/env (stops a set still recorded there first)
#   services.sh stop    ends exactly the processes that start recorded and removes their files
#   services.sh env     prints build/services/env, for: eval "$(bash scripts/services.sh env)"
#   services.sh pg stop|start
#                       stops or starts the PostgreSQL server alone (the restart test does this
#                       through TORVALINE_PG_CONTROL); the record follows the new server
#   services.sh redis stop|start|start-empty|pause|resume
#                       the same for Redis (TORVALINE_REDIS_CONTROL); start-empty brings it
#                       back without its data; pause holds the server still (SIGSTOP), with its
#                       connections open and unanswered, until resume
#
# Everything lives in build/services/ (or TORVALINE_SERVICES_DIR), except the files that a
# server reaches as another user (the cluster, cupsd's spool, the printed PDFs): those are in a
# folder made with mktemp under /tmp, since the build folder may lie under a closed home.
#
# The environment file names, besides the variables of tests/support/services.h:
#   TORVALINE_SERVICES_TMP   the folder under /tmp
#   TORVALINE_PG_VERSION     the server's version
#   TORVALINE_PG_DATA        the cluster's data folder
#   TORVALINE_PG_CONTROL     a command: "stop" or "start" the PostgreSQL server
#   TORVALINE_REDIS_CONTROL  a command: "stop", "start", "start-empty", "pause" or "resume" the
#                            Redis server
#   TORVALINE_NGINX_PORT     nginx before the two fronts whose ports TORVALINE_FRONT_PORTS names
# Printed jobs land in TORVALINE_PRINT_OUT as "<title>-job_<id>.pdf"; each mail in
# TORVALINE_SMTP_SPOOL as "<time>-<n>.eml", headed by X-MailFrom and X-RcptTo.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
state=${TORVALINE_SERVICES_DIR:-$repo/build/services}
pids_file=$state/pids
env_file=$state/env
tmp_file=$state/tmp
system_files=$state/system-files
python=/usr/bin/python3

say() { echo "services: $*"; }
die() { echo "services: $*" >&2; exit 1; }

is_root() { [[ $(id -u) -eq 0 ]]; }

# --- the record of started processes: "name pid start-time" per line -----------------------

# The start time of a process in clock ticks since boot, so that a recorded PID that the
# system has since given to another process is never signalled.
start_time() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  local rest=${stat##*) }
  local fields
  read -r -a fields <<<"$rest"
  echo "${fields[19]}"
}

# True while process $1 runs (a zombie has ended), and when $2 is given, only while it is the
# process that started at that time.
alive() {
  local stat rest fields
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  rest=${stat##*) }
  read -r -a fields <<<"$rest"
  [[ ${fields[0]} != Z ]] && [[ -z ${2-} || ${fields[19]} == "$2" ]]
}

record() {
  local name=$1 pid=$2 started
  started=$(start_time "$pid") || die "$name (pid $pid) ended as it started"
  echo "$name $pid $started" >>"$pids_file"
}

forget() {
  [[ -f $pids_file ]] || return 0
  local kept
  kept=$(grep -v "^$1 " "$pids_file" || true)
  if [[ -n $kept ]]; then echo "$kept" >"$pids_file"; else : >"$pids_file"; fi
}

# Ends one recorded process: its own shutdown signal, then SIGKILL after a grace time.
end_process() {
  local name=$1 pid=$2 started=$3 signal=TERM
  alive "$pid" "$started" || return 0
  [[ $name == postgres ]] && signal=INT   # PostgreSQL's fast shutdown
  kill -s "$signal" "$pid" 2>/dev/null || return 0
  local tick
  for tick in $(seq 100); do
    alive "$pid" "$started" || return 0
    sleep 0.1
  done
  say "$name (pid $pid) did not stop: killing it"
  kill -s KILL "$pid" 2>/dev/null || true
}

# --- ports ---------------------------------------------------------------------------------

used_ports=()

# Sets port to a loopback port that nothing listens on now and that this start has not handed
# out yet. A server that then fails to take it is started again on another, since a parallel
# run may take the same port first.
free_port() {
  while :; do
    port=$("$python" -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])')
    [[ " ${used_ports[*]-} " == *" $port "* ]] || break
  done
  used_ports+=("$port")
}

# Ends a server that did not take its port, before it is started again on another.
drop_attempt() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# True once the process pid listens on TCP port (and so no other process took it).
listens_on() {
  ss -Hltnp "sport = :$2" 2>/dev/null | grep -q "pid=$1,"
}

wait_listening() {
  local pid=$1 port=$2 seconds=$3 tick
  for tick in $(seq $((seconds * 10))); do
    listens_on "$pid" "$port" && return 0
    alive "$pid" || return 1
    sleep 0.1
  done
  return 1
}

# Fails when a process of ours listens anywhere but the loopback address.
check_loopback() {
  local name pid started line
  while read -r name pid started; do
    while read -r line; do
      [[ -z $line ]] && continue
      local local_address
      local_address=$(awk '{print $5}' <<<"$line")
      case $local_address in
        127.*|\[::1\]:*|/*) ;;
        *) die "$name (pid $pid) listens on $local_address, not only on the loopback address" ;;
      esac
    done < <(ss -Hlntup 2>/dev/null | grep "pid=$pid," || true)
  done <"$pids_file"
}

# --- PostgreSQL ----------------------------------------------------------------------------

pg_bin() {
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [[ -x $bin/pg_ctl && -x $bin/initdb ]] || die "no PostgreSQL server under /usr/lib/postgresql"
  echo "$bin"
}

# Runs a PostgreSQL program as the cluster's owner: postgres when we are root (the server
# refuses root), else ourselves; from /, which that user can always enter.
as_pg() {
  if is_root; then (cd / && runuser -u postgres -- "$@"); else (cd / && "$@"); fi
}

# Starts the cluster on a free port, which it leaves in port.
pg_start_server() {
  local bin=$1 pgdir=$2 try
  for try in 1 2 3 4 5; do
    free_port
    cat >"$pgdir/ports.conf" <<EOF
port = $port
EOF
    if is_root; then chown postgres: "$pgdir/ports.conf"; fi
    if as_pg "$bin/pg_ctl" start -D "$pgdir/data" -l "$pgdir/log" -w -t 60 -s >/dev/null; then
      local pid
      pid=$(head -n 1 "$pgdir/data/postmaster.pid")
      if listens_on "$pid" "$port"; then
        record postgres "$pid"
        return 0
      fi
      as_pg "$bin/pg_ctl" stop -D "$pgdir/data" -m fast -w -s >/dev/null || true
    fi
    say "PostgreSQL did not start on port $port; trying another"
  done
  tail -n 20 "$pgdir/log" >&2 || true
  die "PostgreSQL did not start"
}

start_postgres() {
  local bin pgdir port password user=torvaline database=torvaline_test
  bin=$(pg_bin)
  pgdir=$tmp/postgres
  mkdir -m 0700 "$pgdir"
  if is_root; then chown postgres: "$pgdir"; fi
  as_pg "$bin/initdb" -D "$pgdir/data" -U postgres --auth=trust -E UTF8 --no-locale \
    --no-instructions >"$state/initdb.log" 2>&1 || { cat "$state/initdb.log" >&2; die "initdb failed"; }
  # The superuser comes in only through the socket in the cluster's own closed folder; the
  # tests' user comes in over TCP on the loopback address with its password.
  as_pg tee "$pgdir/data/pg_hba.conf" >/dev/null <<EOF
local all postgres trust
host all $user 127.0.0.1/32 scram-sha-256
EOF
  as_pg tee -a "$pgdir/data/postgresql.conf" >/dev/null <<EOF

# scripts/services.sh: a throwaway cluster for the tests
listen_addresses = '127.0.0.1'
unix_socket_directories = '$pgdir'
unix_socket_permissions = 0700
password_encryption = scram-sha-256
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 60
shared_buffers = 32MB
include '$pgdir/ports.conf'
EOF
  pg_start_server "$bin" "$pgdir"
  password=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
  as_pg "$bin/psql" -X -q -h "$pgdir" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 \
    -v user="$user" -v password="$password" -v database="$database" >/dev/null <<'EOF'
CREATE ROLE :"user" LOGIN PASSWORD :'password';
CREATE DATABASE :"database" OWNER :"user";
EOF
  local version
  version=$(as_pg "$bin/psql" -X -At -h "$pgdir" -p "$port" -U postgres -d postgres -c 'SHOW server_version')

  # The ODBC driver and the DSN, in files of our own that unixODBC finds through ODBCSYSINI
  # (the folder of odbcinst.ini) and ODBCINI (the DSN file).
  local driver
  driver=$(ls /usr/lib/*/odbc/psqlodbcw.so 2>/dev/null | head -n 1)
  [[ -n $driver ]] || die "the PostgreSQL ODBC driver (odbc-postgresql) is missing"
  mkdir -p "$state/odbc"
  cat >"$state/odbc/odbcinst.ini" <<EOF
[PostgreSQL Unicode]
Description = PostgreSQL ODBC driver (Unicode)
Driver = $driver
EOF
  (umask 077 && cat >"$state/odbc/odbc.ini" <<EOF
[TorvalinePG]
Description = The tests' PostgreSQL database
Driver = PostgreSQL Unicode
Servername = 127.0.0.1
Port = $port
Database = $database
Username = $user
Password = $password
SSLmode = disable
pqopt = keepalives=1 keepalives_idle=5 keepalives_interval=2 keepalives_count=2
EOF
)
  env_add TORVALINE_PG_DSN TorvalinePG
  env_add TORVALINE_PG_HOST 127.0.0.1
  env_add TORVALINE_PG_PORT "$port"
  env_add TORVALINE_PG_USER "$user"
  env_add TORVALINE_PG_PASSWORD "$password"
  env_add TORVALINE_PG_DATABASE "$database"
  env_add TORVALINE_PG_VERSION "$version"
  env_add TORVALINE_PG_DATA "$pgdir/data"
  env_add TORVALINE_PG_CONTROL "$state/pg-control"
  env_add ODBCSYSINI "$state/odbc"
  env_add ODBCINI "$state/odbc/odbc.ini"
  cat >"$state/pg-control" <<EOF
#!/bin/sh
# Stops or starts the tests' PostgreSQL server: pg-control stop|start
TORVALINE_SERVICES_DIR='$state' exec bash '$repo/scripts/services.sh' pg "\$1"
EOF
  chmod +x "$state/pg-control"
  say "PostgreSQL $version on 127.0.0.1:$port (DSN TorvalinePG)"
}

# The restart test's control: the same cluster, on the same port.
pg_control() {
  [[ -f $env_file ]] || die "the servers are not running"
  local data port bin
  data=$(env_value TORVALINE_PG_DATA)
  port=$(env_value TORVALINE_PG_PORT)
  bin=$(pg_bin)
  case ${1-} in
    stop)
      as_pg "$bin/pg_ctl" stop -D "$data" -m fast -w -t 60 -s
      forget postgres
      ;;
    start)
      as_pg "$bin/pg_ctl" start -D "$data" -l "$(dirname "$data")/log" -w -t 60 -s >/dev/null
      local pid
      pid=$(head -n 1 "$data/postmaster.pid")
      listens_on "$pid" "$port" || die "PostgreSQL came back but not on port $port"
      record postgres "$pid"
      ;;
    *) die "usage: services.sh pg stop|start" ;;
  esac
}

# --- Redis ---------------------------------------------------------------------------------

# Redis keeps its data in its append-only file, written out every second, as the service's
# deployment runs it: the sessions' records (with their cookie tokens) outlive a restart. Its
# files are its owner's alone (0600, in a 0700 folder).
redis_run() {
  local dir=$1 port=$2
  (umask 077 && exec redis-server --bind 127.0.0.1 --port "$port" --protected-mode yes --save '' \
    --appendonly yes --appendfsync everysec --dir "$dir" --daemonize no --logfile "$dir/log" \
    >/dev/null 2>&1) &
  pid=$!
}

start_redis() {
  local dir=$state/redis try port pid version
  (umask 077 && mkdir -p "$dir")
  chmod 0700 "$dir"
  for try in 1 2 3 4 5; do
    free_port
    redis_run "$dir" "$port"
    if wait_listening "$pid" "$port" 10; then
      record redis "$pid"
      version=$(redis-server --version | sed -n 's/.*v=\([^ ]*\).*/\1/p')
      env_add TORVALINE_REDIS_HOST 127.0.0.1
      env_add TORVALINE_REDIS_PORT "$port"
      env_add TORVALINE_REDIS_CONTROL "$state/redis-control"
      say "Redis $version on 127.0.0.1:$port"
      cat >"$state/redis-control" <<EOF
#!/bin/sh
# Stops, starts or holds the tests' Redis server: redis-control stop|start|start-empty|pause|resume
TORVALINE_SERVICES_DIR='$state' exec bash '$repo/scripts/services.sh' redis "\$1"
EOF
      chmod +x "$state/redis-control"
      return 0
    fi
    drop_attempt "$pid"
  done
  tail -n 20 "$dir/log" >&2 || true
  die "Redis did not start"
}

# The outage tests' control: the same server on the same port, back with its data or without.
redis_control() {
  [[ -f $env_file ]] || die "the servers are not running"
  local dir=$state/redis port pid name recorded started
  port=$(env_value TORVALINE_REDIS_PORT)
  case ${1-} in
    stop)
      while read -r name recorded started; do
        end_process "$name" "$recorded" "$started"
      done < <(grep '^redis ' "$pids_file" || true)
      forget redis
      ;;
    start|start-empty)
      [[ $1 == start-empty ]] && rm -rf -- "$dir/appendonlydir" "$dir/appendonly.aof" "$dir/dump.rdb"
      redis_run "$dir" "$port"
      wait_listening "$pid" "$port" 10 || die "Redis did not come back on port $port"
      record redis "$pid"
      ;;
    pause|resume)
      local signal=CONT
      [[ $1 == pause ]] && signal=STOP
      while read -r name recorded started; do
        if alive "$recorded" "$started"; then kill -s "$signal" "$recorded"; fi
      done < <(grep '^redis ' "$pids_file" || true)
      ;;
    *) die "usage: services.sh redis stop|start|start-empty|pause|resume" ;;
  esac
}

# --- cupsd ---------------------------------------------------------------------------------

# cupsd with its own configuration, spool and state under the shared folder (its filters run
# as lp and read them), jobs taken on 127.0.0.1, administration only through a socket in a
# folder of root's. Both queues print through cups-pdf, which reads its settings (the output
# folder among them) only from /etc/cups: from cups-pdf-<name>.conf for a device URI
# "cups-pdf:/<name>". The name is this run's own, so parallel runs never share that file.
start_cups() {
  if ! is_root; then
    say "cupsd is not started: the PDF queues print through cups-pdf, which needs root"
    return 0
  fi
  local cups=$tmp/cups out=$tmp/print-out name
  name=TorvalinePDF-${tmp##*.}
  mkdir -p "$cups"/{conf/ppd,conf/ssl,spool/tmp,cache,log,run} "$out" "$tmp/cups-pdf/spool" \
    "$tmp/cups-pdf/log"
  chmod 0700 "$cups/run"
  chmod 0755 "$out"

  echo "/etc/cups/cups-pdf-$name.conf" >>"$system_files"
  cat >"/etc/cups/cups-pdf-$name.conf" <<EOF
# The output of the Torvaline tests' PDF queues; removed by scripts/services.sh stop.
Out $out
AnonDirName $out
Spool $tmp/cups-pdf/spool
Log $tmp/cups-pdf/log
Label 2
TitlePref 1
UserUMask 0022
AnonUMask 0022
EOF

  cat >"$cups/cups-files.conf" <<EOF
ServerRoot $cups/conf
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/run
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
User lp
Group lp
SystemGroup root
FileDevice No
EOF

  local try port pid
  for try in 1 2 3 4 5; do
    free_port
    cat >"$cups/cupsd.conf" <<EOF
LogLevel warn
MaxLogSize 0
Listen 127.0.0.1:$port
Listen $cups/run/cups.sock
Browsing No
BrowseLocalProtocols none
DefaultAuthType Basic
WebInterface No
ServerTokens Full
PreserveJobHistory Yes
PreserveJobFiles No
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit Create-Job Print-Job Print-URI Validate-Job>
    Order deny,allow
  </Limit>
  <Limit Send-Document Send-URI Hold-Job Release-Job Restart-Job Purge-Jobs Set-Job-Attributes Create-Job-Subscription Renew-Subscription Cancel-Subscription Get-Notifications Reprocess-Job Cancel-Current-Job Suspend-Current-Job Resume-Job Cancel-My-Jobs Close-Job CUPS-Move-Job CUPS-Get-Document Cancel-Job CUPS-Authenticate-Job>
    Require user @OWNER @SYSTEM
    Order deny,allow
  </Limit>
  <Limit CUPS-Add-Modify-Printer CUPS-Delete-Printer CUPS-Add-Modify-Class CUPS-Delete-Class CUPS-Set-Default CUPS-Get-Devices Pause-Printer Resume-Printer Enable-Printer Disable-Printer Pause-Printer-After-Current-Job Hold-New-Jobs Release-Held-New-Jobs Deactivate-Printer Activate-Printer Restart-Printer Shutdown-Printer Startup-Printer Promote-Job Schedule-Job-After Cancel-Jobs CUPS-Accept-Jobs CUPS-Reject-Jobs>
    AuthType Default
    Require user @SYSTEM
    Order deny,allow
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
    pid=$!
    if wait_listening "$pid" "$port" 20; then
      record cupsd "$pid"
      break
    fi
    drop_attempt "$pid"
    pid=
  done
  if [[ -z $pid ]]; then
    cat "$cups/log/cupsd.out" "$cups/log/error_log" >&2 2>/dev/null || true
    die "cupsd did not start"
  fi
  local socket=$cups/run/cups.sock tick
  for tick in $(seq 100); do [[ -S $socket ]] && break; sleep 0.1; done

  lp_admin() { lpadmin -h "$socket" "$@" 2> >(grep -v -i "deprecated" >&2); }
  # cups-pdf takes PostScript; pdftocairo turns the PDF that clients send into PostScript
  # whose fonts keep their text, so that the printed PDFs can be read back.
  lp_admin -p TorvalinePDF -E -v "cups-pdf:/$name" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -D "Torvaline PDF" -o printer-is-shared=false -o pdftops-renderer-default=pdftocairo
  lp_admin -p TorvalineTrays -E -v "cups-pdf:/$name" -P "$repo/tests/fixtures/print/TorvalineTrays.ppd" \
    -D "Torvaline Trays" -o printer-is-shared=false -o pdftops-renderer-default=pdftocairo
  # The PDF queue is this server's default destination, as the start-up's printer step needs.
  lp_admin -d TorvalinePDF

  local version
  version=$(dpkg-query -W -f='${Version}' cups-daemon 2>/dev/null || true)
  env_add CUPS_SERVER "127.0.0.1:$port"
  env_add TORVALINE_PDF_QUEUE TorvalinePDF
  env_add TORVALINE_TRAYS_QUEUE TorvalineTrays
  env_add TORVALINE_PRINT_OUT "$out"
  say "CUPS $version on 127.0.0.1:$port (queues TorvalinePDF and TorvalineTrays, PDFs in $out)"
}

# --- the SMTP sink -------------------------------------------------------------------------

start_smtp() {
  local dir=$state/smtp spool=$state/smtp/spool try port pid
  mkdir -p "$spool"
  for try in 1 2 3 4 5; do
    free_port
    "$python" "$repo/scripts/smtp-sink.py" --port "$port" --spool "$spool" >"$dir/log" 2>&1 &
    pid=$!
    if wait_listening "$pid" "$port" 15; then
      record smtp "$pid"
      env_add TORVALINE_SMTP_HOST 127.0.0.1
      env_add TORVALINE_SMTP_PORT "$port"
      env_add TORVALINE_SMTP_SPOOL "$spool"
      say "SMTP sink (aiosmtpd $("$python" -c 'import aiosmtpd; print(aiosmtpd.__version__)')) on 127.0.0.1:$port"
      return 0
    fi
    drop_attempt "$pid"
  done
  cat "$dir/log" >&2 || true
  die "the SMTP sink did not start"
}

# --- nginx ---------------------------------------------------------------------------------

# nginx as the load balancer before two service fronts, as the several-machine set-up runs
# it: the fronts' ports are handed out here and the tests start the fronts on them; a front
# that does not answer is passed over for the other. Without nginx the tests that need it
# are skipped.
start_nginx() {
  local dir=$state/nginx try port pid first second bin
  bin=$(command -v nginx || true)
  [[ -z $bin && -x /usr/sbin/nginx ]] && bin=/usr/sbin/nginx
  if [[ -z $bin ]]; then
    say "no nginx found: the tests of several fronts will not run"
    return 0
  fi
  mkdir -p "$dir"
  for try in 1 2 3 4 5; do
    free_port; first=$port
    free_port; second=$port
    free_port
    cat >"$dir/nginx.conf" <<EOF
worker_processes 1;
daemon off;
pid $dir/nginx.pid;
error_log $dir/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $dir/body;
  proxy_temp_path $dir/proxy;
  fastcgi_temp_path $dir/fastcgi;
  uwsgi_temp_path $dir/uwsgi;
  scgi_temp_path $dir/scgi;
  upstream fronts {
    server 127.0.0.1:$first max_fails=1 fail_timeout=5s;
    server 127.0.0.1:$second max_fails=1 fail_timeout=5s;
    keepalive 64;
  }
  server {
    listen 127.0.0.1:$port;
    location / {
      proxy_pass http://fronts;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_set_header X-Forwarded-For \$remote_addr;
      proxy_next_upstream error timeout;
      proxy_read_timeout 150s;
    }
  }
}
EOF
    "$bin" -c "$dir/nginx.conf" >"$dir/log" 2>&1 &
    pid=$!
    if wait_listening "$pid" "$port" 10; then
      record nginx "$pid"
      env_add TORVALINE_NGINX_PORT "$port"
      env_add TORVALINE_FRONT_PORTS "$first $second"
      say "nginx $("$bin" -v 2>&1 | sed 's/.*nginx\///') on 127.0.0.1:$port before fronts on ports $first and $second"
      return 0
    fi
    drop_attempt "$pid"
  done
  cat "$dir/log" "$dir/error.log" >&2 || true
  die "nginx did not start"
}

# --- Chromium ------------------------------------------------------------------------------

find_chromium() {
  local candidate
  for candidate in chromium chromium-browser google-chrome; do
    if command -v "$candidate" >/dev/null 2>&1; then
      env_add TORVALINE_CHROMIUM "$(command -v "$candidate")"
      say "Chromium at $(command -v "$candidate")"
      return 0
    fi
  done
  say "no Chromium found: the browser tests will not run"
}

# --- the environment file ------------------------------------------------------------------

env_add() { printf 'export %s=%q\n' "$1" "$2" >>"$env_file.new"; }

env_value() {
  (set +u; source "$env_file"; printf '%s' "${!1-}")
}

# --- start and stop ------------------------------------------------------------------------

stop() {
  if [[ -f $pids_file ]]; then
    local lines name pid started
    # The last started ends first.
    mapfile -t lines < <(tac "$pids_file")
    for line in "${lines[@]}"; do
      read -r name pid started <<<"$line"
      [[ -n ${pid-} ]] && end_process "$name" "$pid" "$started"
    done
  fi
  if [[ -f $system_files ]]; then
    local file
    while read -r file; do rm -f -- "$file"; done <"$system_files"
  fi
  if [[ -f $tmp_file ]]; then
    local old
    old=$(cat "$tmp_file")
    [[ $old == /tmp/torvaline-services.* && -d $old ]] && rm -rf -- "$old"
  fi
  rm -rf -- "$pids_file" "$env_file" "$env_file.new" "$tmp_file" "$system_files" "$state/pg-control" \
    "$state/redis-control" "$state/nginx" "$state/odbc" "$state/redis" "$state/smtp"
}

start() {
  mkdir -p "$state"
  chmod 0700 "$state"
  if [[ -f $pids_file || -f $tmp_file ]]; then
    say "stopping the servers of an earlier start"
    stop
  fi
  : >"$pids_file"
  rm -f "$env_file.new"
  trap 'say "start failed: stopping what it started" >&2; stop' EXIT
  tmp=$(mktemp -d /tmp/torvaline-services.XXXXXX)
  echo "$tmp" >"$tmp_file"
  chmod 0755 "$tmp"
  (umask 077 && : >"$env_file.new")
  env_add TORVALINE_SERVICES_TMP "$tmp"

  start_postgres
  start_redis
  start_cups
  start_smtp
  start_nginx
  find_chromium
  check_loopback

  mv "$env_file.new" "$env_file"
  trap - EXIT
  say "addresses in $env_file"
}

case ${1-} in
  start) start ;;
  stop) stop ;;
  env) [[ -f $env_file ]] && cat "$env_file" || die "the servers are not running (services.sh start)" ;;
  pg) pg_control "${2-}" ;;
  redis) redis_control "${2-}" ;;
  *) die "usage: services.sh start|stop|env|pg stop|start|redis stop|start|start-empty|pause|resume" ;;
esac
