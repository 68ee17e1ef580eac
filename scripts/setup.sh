#!/usr/bin/env bash
# Installs everything the client, its tests and the stand-in server need on Debian 12.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libboost1.81-dev libsimdjson-dev libcurl4-openssl-dev
  libsecret-1-dev xdg-utils libssl-dev libfmt-dev libcpp-httplib-dev
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The stand-in server runs on the machine's own Node.js 20; apt's nodejs/npm would conflict with it.
if ! command -v node >/dev/null 2>&1; then
  echo "setup: Node.js 20 is required (the machine's own installation) but 'node' is not on PATH" >&2
  exit 1
fi
node_major=$(node --version | sed -E 's/^v([0-9]+).*/\1/')
if [ "$node_major" -lt 20 ]; then
  echo "setup: Node.js 20 or newer is required, found $(node --version)" >&2
  exit 1
fi

if [ -f devserver/package-lock.json ]; then
  stamp=devserver/node_modules/.installed-lock
  if [ ! -f "$stamp" ] || ! cmp -s devserver/package-lock.json "$stamp"; then
    echo "setup: installing the stand-in server's packages"
    (cd devserver && npm ci --no-audit --no-fund)
    cp devserver/package-lock.json "$stamp"
  fi
fi
