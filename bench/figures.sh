#!/usr/bin/env bash
# Prints the table of figures against their targets: figures.sh TARGETS OUTPUT [MARKDOWN].
# TARGETS holds "name comparison target description" lines; OUTPUT is the benchmark output
# with its "figure <name> <value> <unit>" lines. A target whose figure the run did not produce
# shows as missing; a figure without a target shows "—". With MARKDOWN, the same table is
# written there as Markdown.
set -euo pipefail
targets=$1 output=$2 markdown=${3:-/dev/null}
awk -v markdown="$markdown" '
  FNR == NR {
    if ($0 ~ /^[[:space:]]*(#|$)/) next
    order[++n] = $1; cmp[$1] = $2; target[$1] = $3
    description = $0
    sub(/^[[:space:]]*[^[:space:]]+[[:space:]]+[^[:space:]]+[[:space:]]+[^[:space:]]+[[:space:]]*/, "", description)
    what[$1] = description
    next
  }
  $1 == "figure" && NF >= 3 {
    if (!($2 in value)) seen[++m] = $2
    value[$2] = $3; unit[$2] = $4
  }
  function row(name,    v, t, holds, shown) {
    t = (name in cmp) ? (cmp[name] == "<=" ? "≤" : cmp[name] == ">=" ? "≥" : cmp[name]) " " target[name] : "—"
    if (!(name in value)) { v = "missing"; holds = "✗" }
    else {
      v = value[name] " " unit[name]
      if (!(name in cmp)) holds = "—"
      else if (cmp[name] == "<=") holds = (value[name] + 0 <= target[name] + 0) ? "✓" : "✗"
      else if (cmp[name] == ">=") holds = (value[name] + 0 >= target[name] + 0) ? "✓" : "✗"
      else holds = "?"
    }
    printf "%-28s %16s %10s  %-5s %s\n", name, v, t, holds, what[name]
    printf "| `%s` | %s | %s | %s | %s |\n", name, v, t, holds, what[name] > markdown
  }
  END {
    printf "\n%-28s %16s %10s  %-5s %s\n", "figure", "value", "target", "holds", "what"
    print "| Figure | Value | Target | Holds | What |" > markdown
    print "|---|---|---|---|---|" > markdown
    for (i = 1; i <= n; i++) row(order[i])
    for (i = 1; i <= m; i++) if (!(seen[i] in cmp)) row(seen[i])
  }
' "$targets" "$output"
