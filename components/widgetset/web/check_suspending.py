#!/usr/bin/python3
"""Check the list of the functions that may be on the stack when the
program waits for the page, against the linked module.

    python3 check_suspending.py [--wasm-dis PATH] [--not-a-path NAME]... MODULE SYMBOL_MAP LIST IMPORT...

Asyncify keeps the code that saves and restores a frame only in the
functions that LIST names (ASYNCIFY_ONLY); a function missing from it
that is on the stack when an IMPORT (one of the page's waits) suspends
breaks the program at run time, on that path only. So the link checks the
list:

- every line of LIST names at least one function of MODULE (by the names
  of SYMBOL_MAP, "*" matching any characters), so that a function the
  optimiser folded into its callers or a renamed one does not leave the
  list covering nothing;
- every function of MODULE that calls an IMPORT or a listed function
  directly is listed itself: a new caller of a wait is a new path to it.

A call through a pointer (a virtual function, std::function, the runtime's
calls that may throw) shows no callee in the module, so the list names the
callers of those by hand; the end-to-end tests take each such path. The
callers of a function named by --not-a-path are not asked for (a listed
function that other callers reach only when the program fails in
itself). Exit code 1 and a line for each fault when the list is wrong.
"""

import argparse
import re
import subprocess
import sys

FUNCTION = re.compile(r'^ \(func \$([^\s()]+)', re.MULTILINE)
IMPORTED = re.compile(r'^ \(import "[^"]*" "([^"]*)" \(func \$fimport\$(\d+)', re.MULTILINE)
CALL = re.compile(r'\(call \$([^\s()]+)')


def symbol_names(path):
    """{function index: name} from an emscripten symbol map."""
    names = {}
    with open(path, encoding='utf-8') as file:
        for line in file:
            index, _, name = line.rstrip('\n').partition(':')
            if index.isdigit():
                names[int(index)] = re.sub(r'\\([0-9a-fA-F]{2})', lambda m: chr(int(m.group(1), 16)), name)
    return names


def call_graph(text):
    """From a module's text form: the imported functions' indices by their
    names, and for each function's index the indices it calls directly."""
    imports = {name: int(index) for name, index in IMPORTED.findall(text)}
    count = len(imports)

    def index_of(label):
        return int(label[len('fimport$'):]) if label.startswith('fimport$') else int(label) + count

    calls = {}
    starts = list(FUNCTION.finditer(text))
    for number, start in enumerate(starts):
        end = starts[number + 1].start() if number + 1 < len(starts) else len(text)
        calls[index_of(start.group(1))] = {index_of(label) for label in CALL.findall(text, start.end(), end)}
    return imports, calls


def pattern(line):
    """Asyncify's list syntax: "*" matches any characters."""
    return re.compile('.*'.join(re.escape(part) for part in line.split('*')) + r'\Z')


def faults(imports, calls, names, listed, waits, not_a_path=()):
    """What is wrong with the list: lines that name nothing, and direct
    callers of a wait or of a listed function that it leaves out, but for
    the callers of the functions named in `not_a_path`."""
    missing = [f'the module imports no {wait}' for wait in waits if wait not in imports]
    if missing:
        return missing
    found = []
    members = set()
    for line in listed:
        matching = {index for index, name in names.items() if pattern(line).match(name)}
        if not matching:
            found.append(f'the list names no function of the module: {line}')
        members |= matching
    suspending = {index for index in members if names.get(index) not in not_a_path} | {imports[wait] for wait in waits}
    for caller, callees in sorted(calls.items()):
        if caller not in members and callees & suspending:
            callee = min(callees & suspending)
            found.append(f'{names.get(caller, caller)} calls {names.get(callee, callee)}, '
                         'which may wait for the page, and is not in the list')
    return found


def read_list(path):
    with open(path, encoding='utf-8') as file:
        return [line.strip() for line in file if line.strip() and not line.startswith('#')]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--wasm-dis', default='wasm-dis')
    parser.add_argument('--not-a-path', action='append', default=[], metavar='NAME')
    parser.add_argument('module')
    parser.add_argument('symbols')
    parser.add_argument('list')
    parser.add_argument('waits', nargs='+', metavar='wait')
    options = parser.parse_args(argv[1:])
    text = subprocess.run([options.wasm_dis, options.module], capture_output=True, text=True, check=True).stdout
    imports, calls = call_graph(text)
    found = faults(imports, calls, symbol_names(options.symbols), read_list(options.list), options.waits,
                   options.not_a_path)
    for fault in found:
        sys.stderr.write(f'{options.list}: {fault}\n')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
