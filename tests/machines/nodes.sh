#!/usr/bin/env bash
# Local accounts behind an sshd of their own, as stand-ins for other machines:
#   nodes.sh start DIR NAME...        makes DIR/ssh_config (pass it as ssh -F) and the accounts
#   nodes.sh stop DIR NAME...         ends that sshd, removes the accounts, their homes and DIR
# Each account has its own home under DIR/homes, logs in by a key made here, and finds the
# programs of its ~/bin first. Needs root.
set -euo pipefail

command=$1 dir=$2
shift 2
# shellcheck source=freeport.sh
source "$(dirname "$0")/freeport.sh"

start() {
    local port
    port=$(free_port)
    mkdir -p "$dir/homes"
    chmod 755 "$dir" "$dir/homes"
    ssh-keygen -q -t ed25519 -N '' -f "$dir/host_key"
    ssh-keygen -q -t ed25519 -N '' -f "$dir/client_key"
    cat >"$dir/sshd_config" <<CONFIG
Port $port
ListenAddress 127.0.0.1
HostKey $dir/host_key
PidFile $dir/sshd.pid
AuthorizedKeysFile .ssh/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
MaxStartups 100:30:200
MaxSessions 100
CONFIG
    for name in "$@"; do
        useradd --create-home --home-dir "$dir/homes/$name" --shell /bin/bash "$name"
        # Without PAM, sshd takes an account without a password for a locked one.
        usermod --password '*' "$name"
        install -d -m 700 -o "$name" -g "$name" "$dir/homes/$name/.ssh" "$dir/homes/$name/bin"
        install -m 600 -o "$name" -g "$name" "$dir/client_key.pub" \
            "$dir/homes/$name/.ssh/authorized_keys"
        printf 'Match User %s\n    SetEnv PATH=%s/bin:/usr/local/bin:/usr/bin:/bin\n' \
            "$name" "$dir/homes/$name" >>"$dir/sshd_config"
    done
    cat >"$dir/ssh_config" <<CONFIG
Host *
    Port $port
    IdentityFile $dir/client_key
    IdentitiesOnly yes
    UserKnownHostsFile /dev/null
    StrictHostKeyChecking no
    LogLevel ERROR
    BatchMode yes
    ControlMaster no
CONFIG
    # sshd refuses to start without its privilege separation folder.
    mkdir -p /run/sshd
    "$(command -v sshd || echo /usr/sbin/sshd)" -f "$dir/sshd_config"
}

stop() {
    if [ -f "$dir/sshd.pid" ]; then
        kill "$(cat "$dir/sshd.pid")" 2>/dev/null || true
    fi
    for name in "$@"; do
        pkill -KILL -u "$name" 2>/dev/null || true
        userdel --remove "$name" 2>/dev/null || true
    done
    rm -rf "$dir"
}

"$command" "$@"
