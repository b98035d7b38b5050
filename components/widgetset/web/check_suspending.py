#!/usr/bin/python3
"""Check a program's list of the functions that may be on the stack when it
waits for the page, against its linked module's call graph.

    python3 check_suspending.py [--wasm-dis PATH] [--not-a-path NAME]... [--never-waits NAME]...
        [--pointer-call CALLER=CALLEE]... MODULE SYMBOL_MAP LIST IMPORT...

Asyncify keeps the code that saves and restores a frame only in the
functions that LIST names (ASYNCIFY_ONLY); a function missing from it that
is on the stack when an IMPORT (one of the page's waits) suspends breaks
the program at run time, on that path only. So the link checks the list
against every path to a wait in MODULE, calls through pointers included:

- a direct call reaches its callee; so does a call through the runtime's
  exception handling (an invoke_* import) of a function named by its
  constant table index, and then the dynCall_* export that the import
  calls it through is on the stack too;
- a virtual call (the callee loaded at a fixed offset from the vtable of
  an object passed as an argument) reaches what the vtables of the
  module's data hold at that offset: those with a function of the call's
  type there, and with functions of the right types at the offsets of the
  function's other virtual calls on the same object, and, where the object
  is a parameter that points to a class (by the function's demangled
  name), those of that class and of the classes derived from it (by the
  classes' type information);
- a call through a plain function pointer is not followed: which function
  it reaches is not in the module's text. --pointer-call names such a call
  that may lead to a wait (a handler the program registers, say).

Every function of MODULE from which such a path leads to an IMPORT must
match a line of LIST (by the names of SYMBOL_MAP, "*" matching any
characters), and every line must name at least one function on such a
path, so that the list names that path and nothing else. A call of a
function named by --not-a-path is no way to a wait for its callers (one
that they make only when the program fails in itself); a function named by
--never-waits is left out of the paths (one that reaches a wait only in the
check's view, through a virtual call of the same offset and type as one
that waits, on another class). Exit code 1 and a line for each fault when
the list is wrong.
"""

import argparse
import re
import struct
import subprocess
import sys

FUNCTION = re.compile(r'^ \(func \$([^\s()]+)(.*)$', re.MULTILINE)
IMPORTED = re.compile(r'^ \(import "[^"]*" "([^"]*)" \(func \$fimport\$(\d+)(.*)\)\)$', re.MULTILINE)
EXPORTED = re.compile(r'^ \(export "([^"]*)" \(func \$([^\s()]+)\)\)$', re.MULTILINE)
TYPE = re.compile(r'^ \(type \$(\S+) \(func(.*)\)\)$', re.MULTILINE)
TABLE = re.compile(r'^ \(elem \(i32\.const (\d+)\)((?: \$\S+)*)\)$', re.MULTILINE)
DATA = re.compile(r'^ \(data \(i32\.const (\d+)\) "(.*)"\)$', re.MULTILINE)
CALL = re.compile(r'\((call|call_indirect) (?:\$([^\s()]+)|\(type \$([^\s()]+)\))')
CONSTANT = re.compile(r'\(i32\.const (\d+)\)\Z')
LOCAL_READ = re.compile(r'\(local\.get (\$\d+)\)')
# The block with which a function that Asyncify rewrote starts: when the
# program rewinds, it restores the function's locals.
RESTORE = re.compile(r'(?:\s*\(local \$\d+ \w+\))*\s*(\(if\s+\(i32\.eq\s+\(global\.get \$[^()\s]+\)\s+\(i32\.const 2\)\s*\))')
HEX_BYTE = re.compile(r'[0-9a-fA-F]{2}')
ESCAPED = {'t': 9, 'n': 10, 'r': 13, '"': 34, "'": 39, '\\': 92}
# Where the module's data begins: a word below it is no address.
LOWEST_ADDRESS = 1024
PLAIN_TYPES = {'char', 'int', 'unsigned', 'long', 'short', 'bool', 'float', 'double', 'void', 'signed'}
# The type information of a class with one base, and of one with several,
# by the mangled names of their own classes.
TYPE_INFO_PREFIX = 'N10__cxxabiv1'
SINGLE_BASE = 'N10__cxxabiv120__si_class_type_infoE'
SEVERAL_BASES = 'N10__cxxabiv121__vmi_class_type_infoE'


def symbol_names(path):
    """{function index: name} from an emscripten symbol map."""
    names = {}
    with open(path, encoding='utf-8') as file:
        for line in file:
            index, _, name = line.rstrip('\n').partition(':')
            if index.isdigit():
                names[int(index)] = re.sub(r'\\([0-9a-fA-F]{2})', lambda m: chr(int(m.group(1), 16)), name)
    return names


def signature(header):
    """A function's type from its header, "(param $0 i32) (result i32)" or
    "(param i32 i32)": its parameters' and results' value types."""
    params = re.findall(r'\(param (?:\$\S+ )?([^()]+)\)', header)
    results = re.findall(r'\(result ([^()]+)\)', header)
    return (' '.join(' '.join(params).split()), ' '.join(results))


def expression_end(text, start):
    """The index right after the expression that opens at text[start]."""
    depth = 0
    for index in range(start, len(text)):
        if text[index] == '(':
            depth += 1
        elif text[index] == ')':
            depth -= 1
            if depth == 0:
                return index + 1
    raise ValueError(f'unbalanced expression at {start}')


def operands(text, start):
    """The texts of the operands of the expression at text[start]."""
    end = expression_end(text, start)
    found = []
    index = text.index('(', start + 1)
    while 0 <= index < end - 1:
        close = expression_end(text, index)
        found.append(re.sub(r'\s+\)', ')', ' '.join(text[index:close].split())))
        index = text.find('(', close, end - 1)
    return found


def data_segments(text):
    """The module's data: (address, bytes) for each segment."""
    return [(int(address), decoded(escaped)) for address, escaped in DATA.findall(text)]


def data_words(segments):
    """The module's data as {address: 32-bit word} at every aligned address;
    what lies between its segments is zero."""
    if not segments:
        return {}
    low = min(base for base, _ in segments) // 4 * 4
    memory = bytearray(max(base + len(data) for base, data in segments) - low + 3)
    for base, data in segments:
        memory[base - low:base - low + len(data)] = data
    return {low + offset: struct.unpack_from('<I', memory, offset)[0] for offset in range(0, len(memory) - 3, 4)}


def c_string(segments, address):
    """The zero-ended text at `address` in the module's data, or None."""
    for base, data in segments:
        if base <= address < base + len(data):
            end = data.find(b'\0', address - base)
            return data[address - base:end if end >= 0 else len(data)].decode('latin-1')
    return None


def mangled_class(name):
    """The mangled name of a class named like "ws::WidgetSet" (as a type's
    information names it), or None for a name it cannot be sure of."""
    if not re.fullmatch(r'[A-Za-z_]\w*(::[A-Za-z_]\w*)*', name) or name.startswith('std::') or name in PLAIN_TYPES:
        return None
    parts = ''.join(f'{len(part)}{part}' for part in name.split('::'))
    return f'N{parts}E' if '::' in name else parts


def split_parameters(text):
    """The parameters of a demangled parameter list, split at its top-level
    commas."""
    found, depth, current = [], 0, ''
    for char in text:
        depth += char in '<(' and 1 or (char in '>)' and -1 or 0)
        if char == ',' and depth == 0:
            found.append(current.strip())
            current = ''
        else:
            current += char
    return found + [current.strip()] if current.strip() else found


def classes_of_parameters(name, count):
    """For the function named `name` (demangled) with `count` parameters in
    the module: {parameter index: mangled name of the class it points to},
    for the parameters that are a pointer or reference to a class, and
    `this` for a method."""
    head = re.fullmatch(r'([A-Za-z_][\w:]*)\((.*)\)( const)?', name)
    if not head:
        return {}
    parameters = split_parameters(head.group(2))
    if parameters == ['']:
        parameters = []
    classes = {}
    offset = count - len(parameters)
    if offset == 1 and '::' in head.group(1):
        classes[0] = mangled_class(head.group(1).rsplit('::', 1)[0])
    elif offset != 0:
        return {}
    for index, parameter in enumerate(parameters):
        pointed = re.fullmatch(r'(?:const )?([\w:]+)(?: const)?[&*]', parameter)
        if pointed:
            classes[index + offset] = mangled_class(pointed.group(1))
    return {index: cls for index, cls in classes.items() if cls}


def decoded(escaped):
    """The bytes of a data segment's string as the text form writes it:
    \\hh for a byte, \\t and the like, and the rest as themselves."""
    out = bytearray()
    index = 0
    while index < len(escaped):
        if escaped[index] != '\\':
            out.append(ord(escaped[index]))
            index += 1
        elif HEX_BYTE.match(escaped, index + 1):
            out.append(int(escaped[index + 1:index + 3], 16))
            index += 3
        else:
            out.append(ESCAPED.get(escaped[index + 1], ord(escaped[index + 1])))
            index += 2
    return bytes(out)


class Values:
    """Where the values of one function's locals come from: a local read at
    some place holds what the nearest setting of it before that place set,
    as in the straight code that loads a callee from a vtable and calls it.
    Asyncify's restoring of the locals at the start of a function that it
    rewrote (when it rewinds) is left out."""

    def __init__(self, text, start, end):
        self.text, self.end = text, end
        self.start = start
        restore = RESTORE.match(text, start)
        if restore:
            self.start = expression_end(text, restore.start(1))

    def of(self, expression, place):
        """What `expression`, read at `place`, holds: for a local, the
        expression last set into it before that place, if any."""
        local = LOCAL_READ.fullmatch(strip_tee(expression))
        if not local:
            return expression
        setter = None
        for setter in re.finditer(rf'\(local\.(?:set|tee) \{local.group(1)}\s', self.text[self.start:place]):
            pass
        return expression if setter is None else operands(self.text, self.start + setter.start())[0]

    def vtable_call(self, callee, args, place):
        """For a callee loaded from the vtable of one of `args`: that
        argument and the vtable's offset; else None."""
        load = re.fullmatch(r'\(i32\.load(?: offset=(\d+))?(?: align=\d+)? (.*)\)', self.of(callee, place), re.S)
        vtable = load and re.fullmatch(r'\(i32\.load(?: align=\d+)? (.*)\)', self.of(load.group(2), place), re.S)
        objects = [strip_tee(arg) for arg in args]
        if vtable and strip_tee(vtable.group(1)) in objects:
            return strip_tee(vtable.group(1)), int(load.group(1) or 0)
        return None

    def never_set(self, local):
        """Whether the function sets `local` nowhere (but in the restoring)."""
        return not re.search(rf'\(local\.(?:set|tee) \{local}\s', self.text[self.start:self.end])


def strip_tee(expression):
    """A local.tee as the local it sets."""
    tee = re.fullmatch(r'\(local\.tee (\$\d+) .*\)', expression, re.S)
    return f'(local.get {tee.group(1)})' if tee else expression


class Module:
    """A module's functions, types, table, vtables and classes, from its
    text form and its functions' names. Functions are known by their index:
    the imports first, then the module's own, as the symbol map numbers
    them."""

    def __init__(self, text, names=None):
        names = names or {}
        types = {name: signature(rest) for name, rest in TYPE.findall(text)}
        self.imports = {}
        self.types = {}
        for name, index, rest in IMPORTED.findall(text):
            self.imports[name] = int(index)
            self.types[int(index)] = signature(rest)
        self.count = len(self.imports)
        self.exports = {name: self.index_of(label) for name, label in EXPORTED.findall(text)}
        # The runtime's exception handling calls the table's functions from
        # its invoke_* imports through the module's dynCall_* exports: those
        # are on the stack too, (trampoline, callee) for each such call.
        self.trampolines = []
        self.table = {}
        for first, labels in TABLE.findall(text):
            for offset, label in enumerate(labels.split()):
                self.table[int(first) + offset] = self.index_of(label[1:])
        segments = data_segments(text)
        words = data_words(segments)
        self.bases = {}
        self.vtables = self.find_vtables(segments, words)
        self.calls = {}
        starts = list(FUNCTION.finditer(text))
        for number, start in enumerate(starts):
            index = self.index_of(start.group(1))
            self.types[index] = signature(start.group(2))
            end = starts[number + 1].start() if number + 1 < len(starts) else len(text)
            count = len(self.types[index][0].split())
            classes = classes_of_parameters(names.get(index, ''), count)
            self.calls[index] = self.callees(text, start.end(), end, types, classes)

    def index_of(self, label):
        return int(label[len('fimport$'):]) if label.startswith('fimport$') else int(label) + self.count

    def find_vtables(self, segments, words):
        """The module's vtables, each as (its class's mangled name or None,
        the functions of its slots): a run of table indices right after the
        address of its class's type information. Notes each class's bases
        on the way."""
        found = []
        for address in sorted(words):
            if words[address] not in self.table or words.get(address - 4, 0) < LOWEST_ADDRESS:
                continue
            cls = self.class_of(segments, words, words[address - 4])
            if cls is None:
                continue
            slots = []
            while words.get(address) in self.table:
                slots.append(self.table[words[address]])
                address += 4
            found.append((cls, slots))
        return found

    def class_of(self, segments, words, info):
        """The mangled name of the class whose type information is at
        `info`, noting its bases; None where `info` is no class's type
        information."""
        kind_info = words.get(words.get(info, 0) - 4, 0)
        kind = c_string(segments, words.get(kind_info + 4, 0))
        name = c_string(segments, words.get(info + 4, 0))
        if not (kind or '').startswith(TYPE_INFO_PREFIX) or not name:
            return None
        if name in self.bases:
            return name
        bases = []
        if kind == SINGLE_BASE:
            bases = [words.get(info + 8, 0)]
        elif kind == SEVERAL_BASES:
            bases = [words.get(info + 16 + 8 * number, 0) for number in range(words.get(info + 12, 0))]
        self.bases[name] = set()
        self.bases[name] = {self.class_of(segments, words, base) for base in bases} - {None}
        return name

    def descends(self, name, ancestor):
        """Whether the class `name` is `ancestor` or derives from it."""
        seen, todo = set(), [name]
        while todo:
            current = todo.pop()
            if current == ancestor:
                return True
            if current not in seen:
                seen.add(current)
                todo.extend(self.bases.get(current, ()))
        return False

    def callees(self, text, start, end, types, classes):
        """What the function's body between `start` and `end` calls: a set of
        function indices, and of calls through a pointer. `classes` gives
        the class of the parameters that point to one, by index."""
        found = set()
        virtual = []
        values = Values(text, start, end)
        for call in CALL.finditer(text, start, end):
            kind, label, type_name = call.groups()
            if kind == 'call_indirect':
                args = operands(text, call.start())[1:]
                kind_of_call = types[type_name]
            else:
                callee = self.index_of(label)
                if not self.import_name(callee).startswith('invoke_'):
                    found.add(callee)
                    continue
                # The runtime's exception handling calls the function of the
                # table that its first argument names, with the rest.
                args = operands(text, call.start())
                target = CONSTANT.match(args[0]) if args else None
                trampoline = self.exports.get('dynCall_' + self.import_name(callee)[len('invoke_'):])
                if target and int(target.group(1)) in self.table:
                    found.add(self.table[int(target.group(1))])
                    self.trampolines.append((trampoline, self.table[int(target.group(1))]))
                    continue
                params, result = self.types[callee]
                trampoline = self.exports.get('dynCall_' + self.import_name(callee)[len('invoke_'):])
                args = args[1:] + args[:1]
                kind_of_call = (' '.join(params.split()[1:]), result)
            target = values.vtable_call(args[-1], args[:2], call.start()) if args else None
            if target:
                virtual.append((*target, kind_of_call, trampoline if kind != 'call_indirect' else None))
            else:
                found.add(('pointer', kind_of_call))
        for item in virtual:
            call = ('virtual', item[1], item[2], frozenset((k, t) for o, k, t, _ in virtual if o == item[0]),
                    self.static_class(values, item[0], classes))
            found.add(call)
            if item[3] is not None:
                self.trampolines.append((item[3], call))
        return found

    @staticmethod
    def static_class(values, target, classes):
        """The class that the object `target` of a virtual call is known to
        be, or derive from: that of the parameter it is, where the function
        never changes that parameter."""
        parameter = re.fullmatch(r'\(local\.get \$(\d+)\)', target)
        if not parameter or int(parameter.group(1)) not in classes:
            return None
        return classes[int(parameter.group(1))] if values.never_set(f'${parameter.group(1)}') else None

    def fits(self, slots, offset, kind):
        """Whether a vtable has a function of the type `kind` (or one that
        only fails, a pure virtual one) at `offset`."""
        index = offset // 4
        return offset % 4 == 0 and index < len(slots) and self.types.get(slots[index]) in (kind, ('', ''))

    def reaches(self, call):
        """The functions a call through a pointer may reach: for a virtual
        call, what the fitting vtables hold at its offset, those that have a
        function of the right type at the offset of every virtual call on
        the same object in the same function, and that belong to the
        object's known class or one derived from it. Another call, through
        a plain function pointer, is not followed (see the module's
        description)."""
        if call[0] == 'pointer':
            return set()
        _, offset, kind, together, known = call
        return {slots[offset // 4] for cls, slots in self.vtables
                if all(self.fits(slots, k, t) for k, t in together) and self.types.get(slots[offset // 4]) == kind
                and (known is None or cls is None or self.descends(cls, known))}

    def import_name(self, index):
        return next((name for name, number in self.imports.items() if number == index), '')

    def waiting(self, waits, not_a_path=(), never_waits=(), pointer_calls=()):
        """{function: what it calls that may wait} for every function from
        which a path leads to one of `waits`: through direct and virtual
        calls, and the calls through a plain function pointer that
        `pointer_calls` gives as (caller, callee); not through a call of a
        function of `not_a_path`, nor through the functions of
        `never_waits`."""
        callers = {}
        for caller, callees in self.calls.items():
            if caller in never_waits:
                continue
            for call in callees:
                for callee in self.reaches(call) if isinstance(call, tuple) else (call,):
                    if callee not in not_a_path:
                        callers.setdefault(callee, set()).add(caller)
        for caller, callee in pointer_calls:
            callers.setdefault(callee, set()).add(caller)
        found = {}
        todo = [self.imports[wait] for wait in waits]
        while todo:
            callee = todo.pop()
            for caller in callers.get(callee, ()):
                if caller not in found:
                    found[caller] = callee
                    todo.append(caller)
        waiting = set(found) | {self.imports[wait] for wait in waits}
        for trampoline, call in self.trampolines:
            if trampoline not in found and trampoline is not None:
                reached = self.reaches(call) if isinstance(call, tuple) else {call}
                if reached & waiting:
                    found[trampoline] = min(reached & waiting)
        return found


def pattern(line):
    """Asyncify's list syntax: "*" matches any characters."""
    return re.compile('.*'.join(re.escape(part) for part in line.split('*')) + r'\Z')


def faults(module, names, listed, waits, not_a_path=(), never_waits=(), pointer_calls=()):
    """What is wrong with the list: functions on a path to a wait that it
    leaves out, and lines that name no such function. The functions are
    given by their names: `pointer_calls` as (caller, callee) pairs."""
    missing = [f'the module imports no {wait}' for wait in waits if wait not in module.imports]
    indices = {}
    for index, name in names.items():
        indices.setdefault(name, set()).add(index)
    unknown = [name for name in (*not_a_path, *never_waits, *(n for pair in pointer_calls for n in pair))
               if name not in indices]
    missing += [f'the module has no function {name}' for name in unknown]
    if missing:
        return missing
    def named(group):
        return {index for name in group for index in indices[name]}
    edges = {(caller, callee) for a, b in pointer_calls for caller in indices[a] for callee in indices[b]}
    waiting = module.waiting(waits, named(not_a_path), named(never_waits), edges)
    found = []
    members = set()
    for line in listed:
        matching = {index for index, name in names.items() if pattern(line).match(name)}
        if not matching & set(waiting):
            found.append(f'the list names no function that may wait for the page: {line}')
        members |= matching
    for function, callee in sorted(waiting.items()):
        if function not in members:
            found.append(f'{names.get(function, function)} calls {names.get(callee, callee)}, '
                         'which may wait for the page, and is not in the list')
    return found


def read_list(path):
    with open(path, encoding='utf-8') as file:
        return [line.strip() for line in file if line.strip() and not line.startswith('#')]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--wasm-dis', default='wasm-dis')
    parser.add_argument('--not-a-path', action='append', default=[], metavar='NAME')
    parser.add_argument('--never-waits', action='append', default=[], metavar='NAME')
    parser.add_argument('--pointer-call', action='append', default=[], metavar='CALLER=CALLEE')
    parser.add_argument('module')
    parser.add_argument('symbols')
    parser.add_argument('list')
    parser.add_argument('waits', nargs='+', metavar='wait')
    options = parser.parse_args(argv[1:])
    text = subprocess.run([options.wasm_dis, options.module], capture_output=True, text=True, check=True).stdout
    names = symbol_names(options.symbols)
    pointer_calls = [tuple(pair.split('=', 1)) for pair in options.pointer_call]
    found = faults(Module(text, names), names, read_list(options.list), options.waits, options.not_a_path,
                   options.never_waits, pointer_calls)
    for fault in found:
        sys.stderr.write(f'{options.list}: {fault}\n')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
