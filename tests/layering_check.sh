#!/usr/bin/env bash
# The layers of the project and what each folder may include. Every quoted include of every source
# under the checked folders must name a header of a layer its file's rule allows; a file that no
# rule covers fails too. Each offending include is reported as FILE:LINE. Only the terminal host
# may include curses or termios, only the tests GoogleTest, only the benchmarks Google Benchmark.
# Usage: layering_check.sh ROOT
set -u
cd "$1" || exit 2

# The headers of each layer, as extended regular expressions on the include's path.
declare -A layer=(
  [core]='console/[^/]+'
  [headless]='console/headless/.+'
  [terminal]='console/host/.+'
  [printers]='console/printer/.+'
  [command_line]='console/command_line/.+'
  [quiet]='console/quiet/.+'
  [app]='console/app/run_on_terminal\.hpp'
  [loantab]='loantab/[^/]+'
  [loantab_command]='loantab/command/.+'
  [calculators_common]='calculators/common/.+'
  [quikpmt]='calculators/quikpmt/.+'
  [aprseek]='calculators/aprseek/.+'
  [prepayr]='calculators/prepayr/.+'
  [test_support]='tests/support/.+'
  [painter_check]='tests/support/painter_check\.hpp'
  [printed_lines]='tests/support/printed_lines\.hpp'
  [loantab_tests]='tests/loantab/[^/]+'
  [printer_tests]='tests/console/printer/.+'
  [calculators_tests]='tests/calculators/.+'
  [fuzz]='fuzz/.+'
)
calculators='calculators_common quikpmt aprseek prepayr'

# Which layers the files of a place may include: the first rule whose pattern matches the file's
# path applies.
rules=(
  '^console/[^/]+$'                        'core'
  '^console/headless/'                     'core headless'
  '^console/host/'                         'core terminal'
  '^console/printer/'                      'core printers'
  '^console/quiet/'                        'core quiet'
  '^console/command_line/'                 'core command_line'
  '^console/app/'                          'core app terminal printers'
  '^loantab/main\.cpp$'                    'core loantab loantab_command command_line app'
  '^loantab/command/'                      'core loantab loantab_command command_line quiet'
  '^loantab/'                              'core loantab'
  '^calculators/[a-z]+/command\.'          "core command_line $calculators"
  '^calculators/common/'                   'core calculators_common'
  '^calculators/(quikpmt|aprseek|prepayr)/main\.cpp$' 'core command_line app quikpmt aprseek prepayr'
  '^calculators/quikpmt/'                  'core calculators_common quikpmt'
  '^calculators/aprseek/'                  'core calculators_common aprseek'
  '^calculators/prepayr/'                  'core calculators_common prepayr'
  '^tests/support/painter_check\.'          'core terminal test_support'
  '^tests/support/'                        'core headless test_support'
  '^tests/console/host/'                   'core terminal test_support'
  '^tests/console/printer/'                'core printers test_support printer_tests'
  '^tests/console/command_line/'           'core command_line'
  '^tests/console/[^/]+$'                  'core headless test_support'
  '^tests/loantab/command/'                'core headless loantab loantab_command test_support loantab_tests'
  '^tests/loantab/'                        'core headless loantab test_support loantab_tests'
  '^tests/calculators/'                    "core headless $calculators test_support calculators_tests"
  '^tests/e2e/'                            'core terminal'
  '^fuzz/'                                 "core headless terminal command_line loantab loantab_command $calculators fuzz painter_check printed_lines"
  '^bench/'                                'core headless terminal printers loantab loantab_command fuzz'
)

# The allowed-include pattern of a file, or nothing when no rule covers it.
allowed_for() {
  local file=$1 i pattern=""
  for ((i = 0; i < ${#rules[@]}; i += 2)); do
    if [[ $file =~ ${rules[i]} ]]; then
      local name
      for name in ${rules[i + 1]}; do pattern+="${pattern:+|}${layer[$name]}"; done
      echo "^($pattern)\$"
      return 0
    fi
  done
  return 1
}

status=0
fail() {
  echo "$1"
  status=1
}

files=$(find console loantab calculators tests fuzz bench -type f \( -name '*.cpp' -o -name '*.hpp' \) \
          2>/dev/null | sort)
for file in $files; do
  if ! allowed=$(allowed_for "$file"); then
    fail "$file: no layering rule covers this file"
    continue
  fi
  while read -r line path; do
    [[ $path =~ $allowed ]] || fail "$file:$line: includes \"$path\", which this layer may not use"
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1 \2/')
  while read -r line path; do
    case $path in
      curses.h | ncurses*.h | ncursesw/* | term.h | termios.h)
        [[ $file =~ ^console/host/terminal_ ]] ||
          fail "$file:$line: includes <$path>, which only the terminal host may use" ;;
      gtest/* | gmock/*)
        [[ $file =~ ^tests/ ]] || fail "$file:$line: includes <$path>, which only the tests may use" ;;
      benchmark/*)
        [[ $file =~ ^bench/ ]] || fail "$file:$line: includes <$path>, which only the benchmarks may use" ;;
    esac
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$file" |
             sed -E 's/^([0-9]+):[^<]*<([^>]+)>.*/\1 \2/')
done
exit $status
