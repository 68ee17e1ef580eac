#!/usr/bin/env bash
# Runs scripts/check_layers on two small trees: one that keeps every layer (it must pass
# silently) and the same tree with one wrong include per rule (each must be reported).
set -euo pipefail
check=${1:-"$(dirname "$0")/../../scripts/check_layers"}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failed=0

# put FILE LINE...: writes FILE under the tree, one line per argument.
put() {
    local file=$tree/$1; shift
    mkdir -p "$(dirname "$file")"
    printf '%s\n' "$@" > "$file"
}

# expect NAME STATUS EXPECTED: runs the check on the tree, compares exit status and output.
expect() {
    local status=0 output
    output=$("$check" "$tree" 2>/dev/null) || status=$?
    if [[ $status != "$2" || $output != "$3" ]]; then
        echo "FAIL $1: exit $status, expected $2"
        diff <(printf '%s\n' "$3") <(printf '%s\n' "$output") || true
        failed=1
    fi
}

# Every edge the layers allow, including a neighbour include and a system include.
put engine/core/log.h '#pragma once' '#include <vector>'
put engine/core/log.cpp '#include "engine/core/log.h"' '#include <app/not_layered.h>'
put model/player.h '#include "engine/core/log.h"' '#include "net/api.h"'
put net/api.h '#include "model/player.h"'
put ui/shell.h '#include "model/player.h"' '#include "net/api.h"'
put battle/fight.h '#include "ui/shell.h"' '#include "world/map.h"'
put world/map.h '#include "economy/shop.h"'
put economy/shop.h '#include "social/chat.h"'
put social/chat.h '#include "battle/fight.h"'
put app/main.cpp '#include "app/scenes.h"' '#include "social/chat.h"' '#include "engine/core/log.h"'
put app/scenes.h '#pragma once'
put tests/support/fixture.h '#include "model/player.h"'
put tests/engine/frontend/fixtures.h '#pragma once'
put tests/engine/frontend/runner_test.cpp '#include "fixtures.h"' '#include "tests/support/fixture.h"'
put tests/app/scenes_test.cpp '#include "app/scenes.h"'
put tests/e2e/start_test.cpp '#include "app/scenes.h"'
expect clean 0 ""

# One wrong include per rule; the neighbour and ".." cases resolve to what the compiler finds.
put engine/core/clock.cpp '#include "engine/core/log.h"' '#include "../../model/player.h"'
put tests/engine/frontend/chat_test.cpp '#include "fixtures.h"' '  #  include "social/chat.h"'
put battle/arena.cpp '#include "battle/fight.h"' '#include "app/scenes.h"'
put tests/model/player_test.cpp '#include "app/scenes.h"'
put model/inventory.cpp '#include "ui/shell.h"'
put net/repository.cpp '#include "app/scenes.h"'
put ui/top_bar.cpp '#include "ui/shell.h"' '#include "economy/shop.h"' '#include "world/map.h"'
expect wrong 1 "battle/arena.cpp:2: battle -> app
engine/core/clock.cpp:2: engine -> model
model/inventory.cpp:1: model -> ui
net/repository.cpp:1: net -> app
tests/engine/frontend/chat_test.cpp:2: tests/engine -> social
tests/model/player_test.cpp:1: tests/model -> app
ui/top_bar.cpp:2: ui -> economy
ui/top_bar.cpp:3: ui -> world"

exit $failed
