#!/usr/bin/env bash
# The game sends no event outside the catalogue: only game/core/services/analytics_events.cpp calls LogEvent
# (beside the manager itself), and the names it sends are exactly those of the catalogue.
#   event_names_test.sh SOURCE_DIR CATALOGUE.json ANALYTICS_CHECK
set -euo pipefail
root=$1 catalogue=$2 analytics_check=$3
events=game/core/services/analytics_events.cpp
cd "$root"
callers=$(grep -rln --include='*.cpp' --include='*.h' 'AnalyticsManager::LogEvent' game apps |
    grep -v -e "^$events$" -e '^game/core/services/analytics_manager\.cpp$' \
        -e '^game/core/include/game/services/analytics_manager\.h$' || true)
if [ -n "$callers" ]; then
    echo "FAILED: events sent outside $events:"
    echo "$callers"
    exit 1
fi
sent=$(grep -oE '(LogEvent|Floor)\("[A-Za-z_]+"' "$events" | grep -oE '"[A-Za-z_]+"' | tr -d '"' | LC_ALL=C sort -u)
listed=$("$analytics_check" "$catalogue" --names | LC_ALL=C sort -u)
if [ "$sent" != "$listed" ]; then
    echo "FAILED: the names sent differ from the catalogue's (< sent, > catalogue):"
    diff <(echo "$sent") <(echo "$listed") || true
    exit 1
fi
echo "$(echo "$sent" | wc -l) event names, all in the catalogue"
