#!/usr/bin/python3
"""Checks that every `#include "..."` of the project keeps the layers.

The layers are the README's table of the libraries and what each links (the
code block after the line "The libraries and what each links"); the check
reads it from there, so the table is the one place they are written. In the
table:

    NAMES -> DEPENDENCIES      each library of NAMES (separated by commas)
                               links the DEPENDENCIES (separated by commas
                               or "or")
    NAME  =  LIBRARY -> ...    NAME stands for LIBRARY, and for the library
             OTHER -> ...      of each following line that starts with blanks

Text in parentheses is a remark. A dependency that is not a library of the
table is outside the project (Qt, the system's libraries) and is ignored.

folders.txt, beside this file, says which library each folder's sources
belong to. exceptions.txt lists includes that climb a layer until the code
that needs them moves; an exception that no include uses any more fails
the check too, so that the list only shrinks. A source may include the headers of its own library and of every
library that library links, directly or through others. Test code (a file
with a folder named tests or fuzz in its path) may besides include the test
helpers of those libraries, and the tables shared by all tests (tests/data).
Library code includes no test helpers.

Usage: check_layers.py [SOURCE_ROOT [RULES]]
SOURCE_ROOT is the repository of this file unless given, RULES the folder of
folders.txt and exceptions.txt (this file's).
Exits with 1 and one line per include that climbs a layer.
"""

import os
import re
import sys

TABLE_HEADING = 'The libraries and what each links'
SOURCE_EXTENSIONS = ('.h', '.hh', '.hpp', '.c', '.cc', '.cpp', '.cxx', '.inl', '.ipp')
TEST_FOLDERS = ('tests', 'fuzz')
# The tables that the tests of every layer read.
SHARED_TEST_TABLES = 'tests/data'
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
REMARK = re.compile(r'\([^()]*\)')


class LayerError(Exception):
    """The table or the folder list cannot be read."""


# -- the README's table -----------------------------------------------------


def table_lines(readme_text):
    """The lines of the code block that follows the table's heading."""
    lines = readme_text.splitlines()
    for start, line in enumerate(lines):
        if TABLE_HEADING in line:
            break
    else:
        raise LayerError(f'the README has no line "{TABLE_HEADING}"')
    fence = next((i for i in range(start + 1, len(lines)) if lines[i].startswith('```')), None)
    if fence is None:
        raise LayerError(f'no code block follows "{TABLE_HEADING}"')
    end = next((i for i in range(fence + 1, len(lines)) if lines[i].startswith('```')), None)
    if end is None:
        raise LayerError('the table\'s code block does not end')
    return lines[fence + 1:end]


def _names(text, separators):
    text = REMARK.sub(' ', text)
    return [name.strip() for name in re.split(separators, text) if name.strip()]


def parse_table(readme_text):
    """(links, aliases): each library's dependencies as written, and each
    alias's libraries. Dependencies outside the project are dropped."""
    links = {}
    aliases = {}
    alias = None
    for number, line in enumerate(table_lines(readme_text), 1):
        if not line.strip():
            alias = None
            continue
        continued = line[0].isspace()
        row = line.strip()
        if not continued:
            alias = None
            if re.match(r'^[\w, ()]+?\s=\s', row):
                name, row = (part.strip() for part in row.split('=', 1))
                alias = name
                aliases[alias] = []
        elif alias is None:
            raise LayerError(f'table line {number}: an indented line follows no "NAME =" line: {line!r}')
        if '->' not in row:
            raise LayerError(f'table line {number}: no "->": {line!r}')
        left, right = row.split('->', 1)
        names = _names(left, r',')
        if not names or any(not re.fullmatch(r'\w+', name) for name in names):
            raise LayerError(f'table line {number}: no library names before "->": {line!r}')
        for name in names:
            links.setdefault(name, []).extend(_names(right, r',|\bor\b'))
        if alias is not None:
            aliases[alias].extend(names)
    known = set(links) | set(aliases)
    return ({name: [d for d in deps if d in known] for name, deps in links.items()}, aliases)


def reachable(links, aliases):
    """Each library with every library it links, directly or through
    others, itself included. An alias stands for all of its libraries."""

    def expand(name):
        return aliases.get(name, [name])

    closure = {}
    for start in links:
        seen = {start}
        pending = [start]
        while pending:
            for dependency in links.get(pending.pop(), []):
                for library in expand(dependency):
                    if library not in seen:
                        seen.add(library)
                        pending.append(library)
        closure[start] = seen
    return closure


def find_cycle(links, aliases):
    """A list of libraries that link each other in a circle, or None."""
    closure = reachable(links, aliases)
    for name in links:
        for dependency in links[name]:
            for library in aliases.get(dependency, [dependency]):
                if name in closure.get(library, ()):
                    return [name, library]
    return None


# -- folders ----------------------------------------------------------------


def _pairs(text, file_name, what):
    """(line number, first, second) of each line of two fields, leaving out
    comments (from #) and empty lines."""
    for number, line in enumerate(text.splitlines(), 1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        fields = line.split()
        if len(fields) != 2:
            raise LayerError(f'{file_name} line {number}: expected {what}: {line!r}')
        yield number, fields[0].strip('/'), fields[1].strip('/')


def parse_exceptions(text):
    """{(source, included folder): line number} from exceptions.txt."""
    return {(source, folder): number
            for number, source, folder in _pairs(text, 'exceptions.txt', 'a source and a folder')}


def parse_folders(text):
    """{folder: library} from the lines of folders.txt."""
    return {folder: library for _, folder, library in _pairs(text, 'folders.txt', 'a folder and a library')}


def library_of(path, folders):
    """The library of a file (a path from the repository root): that of the
    nearest folder above it in `folders`, or None."""
    parts = path.split('/')[:-1]
    while parts:
        library = folders.get('/'.join(parts))
        if library is not None:
            return library
        parts.pop()
    return None


def is_test_code(path):
    return any(part in TEST_FOLDERS for part in path.split('/')[:-1])


class Layers:
    """The table and the folders, and the verdict on one include."""

    def __init__(self, readme_text, folders_text):
        self.links, self.aliases = parse_table(readme_text)
        cycle = find_cycle(self.links, self.aliases)
        if cycle:
            raise LayerError(f'the table has a cycle: {" and ".join(cycle)} link each other')
        self.closure = reachable(self.links, self.aliases)
        self.folders = parse_folders(folders_text)
        for folder, library in self.folders.items():
            if library not in self.links:
                raise LayerError(f'folders.txt gives {folder} to {library}, which the README\'s table does not list')

    def violation(self, source, included):
        """Why `source` may not include `included` (both paths from the
        repository root), or None when it may."""
        if '/' not in included:
            return None  # a file beside the source, such as moc's output
        if included.startswith('.'):
            included = os.path.normpath(os.path.join(os.path.dirname(source), included)).replace(os.sep, '/')
        library = library_of(source, self.folders)
        if library is None:
            return f'{os.path.dirname(source)} belongs to no library in folders.txt'
        if is_test_code(included) and not is_test_code(source):
            return f'{library} includes a test helper'
        if included.startswith(SHARED_TEST_TABLES + '/'):
            return None
        target = library_of(included, self.folders)
        if target is None:
            return f'{os.path.dirname(included)} belongs to no library in folders.txt'
        allowed = self.closure[library]
        if target not in allowed:
            others = ', '.join(sorted(allowed - {library})) or 'nothing'
            return f'{library} may not include {target}; it links {others}'
        return None


# -- the sources --------------------------------------------------------------


def source_files(root):
    """The project's C++ files as paths from `root`, leaving out build trees."""
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        subfolders[:] = sorted(
            name for name in subfolders
            if not name.startswith('.') and name != '__pycache__'
            and not (relative == '.' and name == 'build')
            and not os.path.exists(os.path.join(folder, name, 'CMakeCache.txt')))
        for name in sorted(files):
            if name.endswith(SOURCE_EXTENSIONS):
                yield os.path.normpath(os.path.join(relative, name)).replace(os.sep, '/')


def includes(text):
    """(line number, included path) of each #include "..." line."""
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1)


def read(path):
    with open(path, encoding='utf-8', errors='replace') as file:
        return file.read()


def check(root, rules):
    """The lines that report includes which climb a layer, how many includes
    were read, and how many of them climb by an exception. `rules` is the
    folder of folders.txt and exceptions.txt."""
    layers = Layers(read(os.path.join(root, 'README.md')), read(os.path.join(rules, 'folders.txt')))
    exceptions = parse_exceptions(read(os.path.join(rules, 'exceptions.txt')))
    used = set()
    problems = []
    count = excepted = 0
    for path in source_files(root):
        for number, included in includes(read(os.path.join(root, path))):
            count += 1
            reason = layers.violation(path, included)
            exception = (path, os.path.dirname(included))
            if reason and exception in exceptions:
                used.add(exception)
                excepted += 1
            elif reason:
                problems.append(f'{path}:{number}: includes "{included}": {reason}')
    for (path, folder), number in sorted(exceptions.items(), key=lambda item: item[1]):
        if (path, folder) not in used:
            problems.append(f'exceptions.txt:{number}: {path} includes nothing from {folder} that climbs a '
                            'layer any more: remove the line')
    return problems, count, excepted


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(here))
    rules = argv[2] if len(argv) > 2 else here
    try:
        problems, count, excepted = check(root, rules)
    except LayerError as error:
        print(f'check_layers: {error}', file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} of {count} includes climb a layer of the README\'s table')
        return 1
    print(f'{count} includes keep the layers of the README\'s table, {excepted} of them by exceptions.txt')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
