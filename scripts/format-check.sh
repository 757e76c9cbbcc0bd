#!/usr/bin/env bash
# Checks every C++ file of the repository against .clang-format (clang-format 14: other versions
# lay out some constructs differently). Lists the files that differ and exits 1 when there are any.
#
#   scripts/format-check.sh            check
#   scripts/format-check.sh --apply    rewrite the files that differ in place
#
# CLANG_FORMAT chooses the program (default clang-format-14, else clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."

tool=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
if [ -z "$tool" ]; then
  echo "format-check: clang-format 14 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
"$tool" --version | grep -q 'version 14\.' ||
  echo "format-check: warning: $("$tool" --version) is not clang-format 14" >&2

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')

if [ "${1:-}" = --apply ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$tool" -i --style=file
  exit 0
fi

differ=()
for file in "${files[@]}"; do
  "$tool" --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done
if [ ${#differ[@]} -gt 0 ]; then
  printf '%s\n' "${differ[@]}"
  echo "format-check: ${#differ[@]} of ${#files[@]} files differ from .clang-format (scripts/format-check.sh --apply)" >&2
  exit 1
fi
echo "format-check: all ${#files[@]} C++ files follow .clang-format"
