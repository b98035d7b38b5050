#!/usr/bin/python3
"""Draw the program's icon at the sizes an installed web application needs.

    python3 app_icons.py OUTPUT_DIR SIZE...

writes OUTPUT_DIR/icon-<SIZE>.png for each SIZE.  The icon file holds no
image larger than 256 pixels, and one scaled up would be blurred, so the
artwork is drawn afresh at each size by the code that drew the icon file
(tools/icons/make_icon.py): one drawing, crisp at every size.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, 'tools', 'icons'))

from make_icon import png_bytes, render  # noqa: E402 - found through the path above


def main(argv):
    if len(argv) < 3:
        sys.stderr.write('usage: app_icons.py OUTPUT_DIR SIZE...\n')
        return 2
    try:
        sizes = [int(size) for size in argv[2:]]
        os.makedirs(argv[1], exist_ok=True)
        for size in sizes:
            with open(os.path.join(argv[1], f'icon-{size}.png'), 'wb') as file:
                file.write(png_bytes(size, render(size)))
    except (ValueError, OSError) as error:
        sys.stderr.write(f'app_icons.py: {error}\n')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
