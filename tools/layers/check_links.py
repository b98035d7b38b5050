#!/usr/bin/python3
"""Compares the table of the libraries and what each links, in the guide
to the architecture (docs/architecture.md), with what a build's CMake files
link, so that the table cannot drift from them: the links are the layers,
and the include roots (cmake/Headers.cmake) keep every #include within them.

The table is the document's first code block whose lines all read:

    NAMES -> LINKED   (remark)   each library of NAMES (separated by commas)
                                 links LINKED (separated by commas)
    NAME  =  LIBRARY -> ...      NAME stands for LIBRARY, and for the library
             OTHER -> ...        of each following line that starts with blanks

Text in parentheses is a remark; a remark at the end of a row that names
platforms (Linux, Windows, browser) limits the row to them. Of LINKED only
the targets of the build count: Qt, the system's libraries and words such
as "nothing else" are outside the project.

LINKS is the build's file of links (cmake/Links.cmake). Every row of a
library the build has must give exactly the targets it links, and every
library of the build outside the tests, benchmarks and fuzzers must have a
row.

Usage: check_links.py DOCUMENT LINKS
Exits with 1 and one line per disagreement.
"""

import re
import sys

PLATFORMS = ('Linux', 'Windows', 'browser')
ROW = re.compile(r'^(?P<names>\w+(?:\s*,\s*\w+)*)\s+(?P<op>->|=)\s+(?P<rest>.*)$')
ALTERNATIVE = re.compile(r'^\s+(?P<name>\w+)\s+->\s+(?P<rest>.*)$')
REMARK = re.compile(r'\([^()]*\)')
FINAL_REMARK = re.compile(r'\(([^()]*)\)\s*$')
TEST_FOLDERS = {'tests', 'bench', 'fuzz'}


class TableError(Exception):
    """The document holds no table of links."""


def _row_lines(block):
    return [line for line in block if line.strip()]


def _is_table(lines):
    return bool(lines) and all(ROW.match(line) or ALTERNATIVE.match(line) for line in lines)


def table_rows(document_text):
    """The table's lines: the first code block whose lines are all rows."""
    block = None
    for line in document_text.splitlines():
        if line.startswith('```'):
            if block is not None and _is_table(_row_lines(block)):
                return _row_lines(block)
            block = [] if block is None else None
        elif block is not None:
            block.append(line)
    raise TableError('the document has no code block of rows "LIBRARY -> LINKED"')


def _platforms(rest):
    """The platforms a row is limited to; all of them when it names none."""
    final = FINAL_REMARK.search(rest)
    if final:
        named = {word.strip() for word in final.group(1).split(',')}
        if named and named <= set(PLATFORMS):
            return named
    return set(PLATFORMS)


def _linked(rest):
    words = (word.strip() for word in REMARK.sub('', rest).split(','))
    return {word for word in words if re.fullmatch(r'\w+', word)}


def parse_table(lines):
    """The rows as (library, linked names, platforms), with aliases kept as
    rows of their own: (alias, {library}, platforms of that library's row)."""
    rows = []
    alias = None
    for line in lines:
        alternative = ALTERNATIVE.match(line)
        if alternative and alias is not None:
            rest = alternative.group('rest')
            rows.append((alternative.group('name'), _linked(rest), _platforms(rest)))
            rows.append((alias, {alternative.group('name')}, _platforms(rest)))
            continue
        row = ROW.match(line)
        if row is None:
            raise TableError(f'not a row of the table: {line!r}')
        alias = None
        names = [name.strip() for name in row.group('names').split(',')]
        rest = row.group('rest')
        if row.group('op') == '=':
            alias = names[0]
            library, _, rest = rest.partition('->')
            rows.append((library.strip(), _linked(rest), _platforms(rest)))
            rows.append((alias, {library.strip()}, _platforms(rest)))
        else:
            rows.extend((name, _linked(rest), _platforms(rest)) for name in names)
    return rows


def read_links(text):
    """The build's platform and, for each target, (type, folder, linked)."""
    lines = text.splitlines()
    platform = lines[0].split(':', 1)[1].strip()
    targets = {}
    for line in lines[1:]:
        name, kind, folder, linked = line.split('\t')
        targets[name] = (kind, folder, set(linked.split()))
    return platform, targets


def disagreements(document_text, links_text):
    platform, targets = read_links(links_text)
    rows = [row for row in parse_table(table_rows(document_text)) if platform in row[2]]
    aliases = {}
    for name, linked, _ in rows:
        if name not in targets and len(linked) == 1 and next(iter(linked)) in targets:
            aliases[name] = next(iter(linked))
    found = []
    described = set()
    for name, linked, _ in rows:
        if name not in targets:
            continue
        described.add(name)
        table = {aliases.get(link, link) for link in linked} & set(targets)
        build = targets[name][2]
        if table != build:
            found.append(f'{name}: the table links {", ".join(sorted(table)) or "nothing"}, '
                         f'the build {", ".join(sorted(build)) or "nothing"}')
    for name, (kind, folder, _) in sorted(targets.items()):
        outside_tests = not TEST_FOLDERS & set(folder.split('/'))
        if kind in ('STATIC_LIBRARY', 'INTERFACE_LIBRARY') and outside_tests and name not in described:
            found.append(f'{name}: a library of the build ({folder}) that the table lacks')
    return found


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.split('Usage: ')[1])
    with open(argv[1], encoding='utf-8') as document, open(argv[2], encoding='utf-8') as links:
        found = disagreements(document.read(), links.read())
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
