#!/usr/bin/python3
"""Where the browser program's code goes: the size of every function in
the module's code section, named from the symbol map beside it
(triangle.js.symbols) and summed by part of the program.

A function belongs to the first part whose pattern its name matches; the
parts are the program's own layers, the C++ runtime's pieces and
emscripten's. With --top N it also lists the N largest functions.

Usage: bench/web/module_code.py [--site build/web/site] [--top 0]
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'components', 'widgetset', 'web'))

from check_suspending import symbol_names  # noqa: E402 - found through the path above

# (part, pattern of the qualified names that belong to it), first match
# wins; the patterns see the function's qualified name without its return
# type and parameters. The C library's functions are those whose names
# carry no parameters (no C++ name), the pattern None.
PARTS = (
    ('the web widget set', r'^ws::web::'),
    ('the C++ demangler', r'itanium_demangle|^__cxa_demangle'),
    ('report', r'^report::'),
    ('embind', r'^(emscripten::|_?embind)'),
    ('printf', r'printf|^(fmt_fp|fmt_u|fmt_x|fmt_o|pop_arg|getint|out|pad|wctomb|wcrtomb|frexp)$'),
    ('libc++ and libc++abi', r'^(std::|__cxa|__cxxabiv1|__gxx|_Unwind|abort_message|operator new|operator delete)'),
    ('musl and emmalloc', None),
    ('the component library, streaming, forms', r''),
)


def qualified_name(name):
    """The function's qualified name out of its demangled signature: what
    comes before its parameters, without a return type."""
    depth = 0
    cut = len(name)
    for at, char in enumerate(name):
        if char in '<(':
            if char == '(' and depth == 0 and not name.startswith(('anonymous', 'auto)'), at + 1) \
                    and not name.endswith("'lambda'", 0, at):
                cut = at
                break
            depth += 1
        elif char in '>)':
            depth -= 1
    head = name[:cut]
    depth = 0
    start = 0
    for at, char in enumerate(head):
        depth += char in '<(' and 1 or (-1 if char in '>)' else 0)
        if char == ' ' and depth == 0 and not head.startswith('operator', at + 1) and \
                not head.endswith('operator', 0, at):
            start = at + 1
    return head[start:]


def read_leb128(data, offset):
    value = shift = 0
    while True:
        byte = data[offset]
        offset += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, offset


def function_sizes(wasm):
    """{function index: bytes of its body}, indices counting imports first,
    as the symbol map counts them."""
    if wasm[:4] != b'\0asm':
        raise ValueError('not a WebAssembly module')
    offset = 8
    imported = 0
    sizes = {}
    while offset < len(wasm):
        section = wasm[offset]
        length, offset = read_leb128(wasm, offset + 1)
        end = offset + length
        if section == 2:  # imports: only imported functions take indices
            count, at = read_leb128(wasm, offset)
            for _ in range(count):
                for _ in range(2):  # module and field names
                    size, at = read_leb128(wasm, at)
                    at += size
                kind = wasm[at]
                at += 1
                if kind == 0:
                    imported += 1
                    _, at = read_leb128(wasm, at)
                elif kind == 1:  # table: type, limits
                    at += 1
                    flags, at = read_leb128(wasm, at)
                    _, at = read_leb128(wasm, at)
                    if flags & 1:
                        _, at = read_leb128(wasm, at)
                elif kind == 2:  # memory: limits
                    flags, at = read_leb128(wasm, at)
                    _, at = read_leb128(wasm, at)
                    if flags & 1:
                        _, at = read_leb128(wasm, at)
                elif kind == 3:  # global: type, mutability
                    at += 2
                else:  # tag: attribute, type
                    at += 1
                    _, at = read_leb128(wasm, at)
        elif section == 10:  # code
            count, at = read_leb128(wasm, offset)
            for index in range(count):
                size, at = read_leb128(wasm, at)
                sizes[imported + index] = size
                at += size
        offset = end
    return sizes


def part_of(name):
    head = qualified_name(name)
    for part, pattern in PARTS:
        if re.search(pattern, head) if pattern is not None else '(' not in name:
            return part
    return PARTS[-1][0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--site', default=os.path.join(ROOT, 'build', 'web', 'site'))
    parser.add_argument('--top', type=int, default=0)
    options = parser.parse_args()
    with open(os.path.join(options.site, 'triangle.wasm'), 'rb') as file:
        sizes = function_sizes(file.read())
    names = symbol_names(os.path.join(options.site, 'triangle.js.symbols'))
    totals = {part: 0 for part, _ in PARTS}
    for index, size in sizes.items():
        totals[part_of(names.get(index, ''))] += size
    total = sum(sizes.values())
    print(f'The module\'s code: {total:,} bytes in {len(sizes)} functions')
    for part, size in sorted(totals.items(), key=lambda item: -item[1]):
        print(f'  {part:42} {size:8,} {100 * size / total:5.1f} %')
    if options.top:
        print(f'The {options.top} largest functions:')
        for index, size in sorted(sizes.items(), key=lambda item: -item[1])[:options.top]:
            print(f'  {size:7,} {names.get(index, f"function {index}")}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
