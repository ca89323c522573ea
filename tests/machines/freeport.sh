# Sourced by the machines tests' scripts.
# free_port: a port on which nothing listens, nor on the next one, from a range of its own.
free_port() {
    local port
    for port in $(shuf -i 20000-29999 -n 200); do
        if ! (: </dev/tcp/127.0.0.1/"$port") 2>/dev/null &&
            ! (: </dev/tcp/127.0.0.1/"$((port + 1))") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

