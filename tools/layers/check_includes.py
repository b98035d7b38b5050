#!/usr/bin/python3
"""Checks the #include lines that compiling cannot judge. Each library sees
only the headers of what it links (cmake/Headers.cmake), so an include that
climbs a layer does not compile; what is left to check here:

- no include by a relative path ("../x.h", "./x.h"): project headers are
  included by their path from the repository root, so that the include
  roots decide what a source sees;
- each platform's system headers only in the folders of that platform:
  Windows' (<windows.h>, <commctrl.h> and the like) in win32/ and windows/
  folders, emscripten's (<emscripten...>) in web/ folders, and Qt's (<Q...>)
  in qt/ and linux/ folders.

ALLOWED below names the few sources outside those folders that need a
platform's header, each with its reason.

Usage: check_includes.py [SOURCE_ROOT]
Exits with 1 and one line per include out of place.
"""

import os
import re
import sys

SOURCE_EXTENSIONS = ('.h', '.hpp', '.c', '.cc', '.cpp', '.inl')
SKIPPED_FOLDERS = {'build', 'node_modules', '.git'}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
WINDOWS_HEADERS = re.compile(
    r'(windows|winuser|winbase|windef|winnt|commctrl|commdlg|shellapi|shlobj|shlwapi|dbghelp|psapi|uxtheme'
    r'|objbase|ole2|oleacc|wincodec|dwmapi|richedit|tlhelp32|winreg|wingdi)\.h', re.IGNORECASE)
# Each platform: what names its headers, and the folder names its code
# lives in.
PLATFORMS = (
    ('Windows', WINDOWS_HEADERS, {'win32', 'windows'}),
    ('emscripten', re.compile(r'emscripten\b'), {'web'}),
    ('Qt', re.compile(r'Q[A-Z]\w*$|Qt\w*/'), {'qt', 'linux'}),
)
# Sources outside their platform's folders that need its headers.
ALLOWED = {
    # The system's environment, which child processes inherit (the C
    # runtime keeps a copy of its own beside it).
    ('components/forms/tests/TestEnvironment.cpp', 'Windows'),
}


def misplaced(path, line):
    """Why the include `line` of the source `path` (from the repository root)
    is out of place, or None."""
    match = INCLUDE.match(line)
    if not match:
        return None
    delimiter, header = match.groups()
    if delimiter == '"' and (header.startswith('../') or header.startswith('./')):
        return f'includes "{header}" by a relative path; include it by its path from the repository root'
    if delimiter != '<':
        return None
    folders = set(path.split('/')[:-1])
    for platform, headers, platform_folders in PLATFORMS:
        if headers.match(header) and not folders & platform_folders and (path, platform) not in ALLOWED:
            places = ', '.join(sorted(platform_folders))
            return f'includes <{header}>, a {platform} header, outside the {platform} folders ({places})'
    return None


def sources(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(name for name in subfolders if name not in SKIPPED_FOLDERS)
        for name in sorted(files):
            if name.endswith(SOURCE_EXTENSIONS):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def check(root):
    found = []
    for path in sources(root):
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
            for number, line in enumerate(source, 1):
                reason = misplaced(path, line)
                if reason:
                    found.append(f'{path}:{number}: {reason}')
    return found


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(here))
    found = check(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
