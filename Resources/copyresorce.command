#!/usr/bin/env bash
# Wendlebrook: extracts resource files. Run in a terminal window, it asks for one or more file
# extensions (for example "png aiff"), copies every file with those extensions from the folder this
# script lies in (the application's Resources folder, subfolders included) into a new folder on the
# desktop, lists what it copied, and waits for Enter before the window closes.
# Extensions may also be given as arguments: copyresorce.command png aiff
set -uo pipefail

resources=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd -P) || exit 1

wait_for_enter() {
  echo
  # No terminal (stdin closed): nothing to wait for.
  read -r -p "Enter キーを押すとウィンドウを閉じます。" _ || true
}

desktop_folder() {
  local folder=""
  if command -v xdg-user-dir >/dev/null 2>&1; then
    folder=$(xdg-user-dir DESKTOP 2>/dev/null) || folder=""
  fi
  # xdg-user-dir answers the home folder itself when no desktop folder is set up.
  if [[ -z "$folder" || "$folder" == "$HOME" || "$folder" == "$HOME/" ]]; then
    folder="$HOME/Desktop"
  fi
  printf '%s\n' "$folder"
}

# Splits the typed line into extensions, drops one leading dot from each, and accepts only letters
# and digits: the words are data, never patterns or commands.
extensions=()
parse_extensions() {
  local word
  extensions=()
  for word in "$@"; do
    word=${word#.}
    if [[ ! "$word" =~ ^[A-Za-z0-9]+$ ]]; then
      echo "「$word」は拡張子として使えません(英字と数字だけで入力してください)。" >&2
      return 1
    fi
    extensions+=("$word")
  done
  ((${#extensions[@]} > 0))
}

echo "Wendlebrook — リソースのファイルを抽出"
echo "リソースフォルダ: $resources"
echo

if (($# > 0)); then
  if ! parse_extensions "$@"; then
    wait_for_enter
    exit 2
  fi
else
  while true; do
    echo "抽出するファイルの拡張子を入力してください(複数はスペースで区切ります。例: png aiff)。"
    if ! IFS=$' \t,' read -r -p "拡張子> " -a words; then
      echo
      echo "入力がないため終了します。"
      exit 0
    fi
    ((${#words[@]} == 0)) && { echo "何も入力されていません。終了します。"; wait_for_enter; exit 0; }
    parse_extensions "${words[@]}" && break
    echo
  done
fi

# find's arguments for "any of these extensions", in any letter case.
match=()
for extension in "${extensions[@]}"; do
  ((${#match[@]} > 0)) && match+=(-o)
  match+=(-iname "*.$extension")
done

desktop=$(desktop_folder)
stamp=$(date '+%Y-%m-%d %H.%M.%S')
target="$desktop/Wendlebrook リソース $stamp"
suffix=2
while [[ -e "$target" ]]; do
  target="$desktop/Wendlebrook リソース $stamp ($suffix)"
  ((suffix++))
done

copied=0
failed=0
while IFS= read -r -d '' file; do
  relative=${file#"$resources"/}
  if ((copied == 0 && failed == 0)); then
    if ! mkdir -p -- "$target"; then
      echo "フォルダを作れません: $target" >&2
      wait_for_enter
      exit 1
    fi
  fi
  destination="$target/$relative"
  if mkdir -p -- "$(dirname -- "$destination")" && cp -p -- "$file" "$destination"; then
    printf '  %s\n' "$relative"
    ((copied++))
  else
    printf '  %s をコピーできませんでした\n' "$relative" >&2
    ((failed++))
  fi
done < <(find "$resources" -type f \( "${match[@]}" \) -print0 | sort -z)

echo
if ((copied == 0 && failed == 0)); then
  echo "拡張子 ${extensions[*]} のファイルは見つかりませんでした。"
  wait_for_enter
  exit 0
fi
echo "$copied 個のファイルを次のフォルダにコピーしました:"
echo "  $target"
((failed > 0)) && echo "$failed 個のファイルはコピーできませんでした。"
wait_for_enter
((failed == 0))
