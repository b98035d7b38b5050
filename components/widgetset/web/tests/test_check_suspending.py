"""The link's check of the functions that may wait for the page: a small
module's text form, with two classes' vtables and type information in its
data, and its symbol map; the list as it should be, and each way it goes
wrong."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import check_suspending  # noqa: E402 - found through the path above

WAIT = 'SuspendUntilPageEvent'


def data(address, *parts):
    """A data segment at `address` of 32-bit words (ints) and texts."""
    raw = b''.join(struct.pack('<I', part) if isinstance(part, int) else part.encode() + b'\0' for part in parts)
    return f' (data (i32.const {address}) "' + ''.join(f'\\{byte:02x}' for byte in raw) + '")\n'


# The type information of the classes WidgetSet (at 1220) and Other (at
# 1260), whose kind (at 1100, through the vtable at 1128) is a class
# without bases; then the two classes' vtables, each of one slot: WidgetSet's
# holds WaitMessage (table index 2), Other's Quiet (3).
DATA = (data(1024, 'N10__cxxabiv117__class_type_infoE') + data(1100, 0, 1024) + data(1120, 0, 1100, 0)
        + data(1200, '9WidgetSet') + data(1220, 1128, 1200) + data(1240, '5Other') + data(1260, 1128, 1240)
        + data(1300, 0, 1220, 2) + data(1340, 0, 1260, 3))

# Imports 0 and 1, functions 2 to 13: main -> Run, which calls WaitMessage
# through WidgetSet's vtable; WaitMessage -> the import; Dialog calls Ask
# through the runtime's exception handling (invoke_vii, through the export
# dynCall_vii), and Ask -> WaitMessage; Loader makes the same virtual call on
# an Other, Anything on an object of no known class; Terminate calls a
# handler through a plain pointer, which may be Handler -> WaitMessage;
# Guard -> Terminate.
MODULE = f''' (type $i32_=>_none (func (param i32)))
 (type $i32_i32_=>_none (func (param i32 i32)))
 (type $none_=>_none (func))
 (import "env" "invoke_vii" (func $fimport$0 (param i32 i32 i32)))
 (import "env" "{WAIT}" (func $fimport$1))
 (export "dynCall_vii" (func $8))
 (elem (i32.const 1) $5 $2 $3)
{DATA} (func $0 (result i32)
  (call $1
   (i32.const 0)
  )
  (i32.const 0)
 )
 (func $1 (param $0 i32)
  (call_indirect (type $i32_=>_none)
   (local.get $0)
   (i32.load
    (i32.load
     (local.get $0)
    )
   )
  )
 )
 (func $2 (param $0 i32)
  (call $fimport$1)
 )
 (func $3 (param $0 i32)
 )
 (func $4
  (call $fimport$0
   (i32.const 1)
   (i32.const 0)
   (i32.const 0)
  )
 )
 (func $5 (param $0 i32) (param $1 i32)
  (call $2
   (local.get $0)
  )
 )
 (func $6 (param $0 i32)
  (local $1 i32)
  (local.set $1
   (i32.load offset=0
    (i32.load
     (local.get $0)
    )
   )
  )
  (call_indirect (type $i32_=>_none)
   (local.get $0)
   (local.get $1)
  )
 )
 (func $7 (param $0 i32)
  (call_indirect (type $i32_=>_none)
   (local.tee $0
    (i32.load
     (local.get $0)
    )
   )
   (i32.load
    (i32.load
     (local.get $0)
    )
   )
  )
 )
 (func $8 (param $0 i32) (param $1 i32) (param $2 i32)
  (call_indirect (type $i32_i32_=>_none)
   (local.get $1)
   (local.get $2)
   (local.get $0)
  )
 )
 (func $9
  (call_indirect (type $none_=>_none)
   (i32.load
    (i32.const 1400)
   )
  )
 )
 (func $10
  (call $2
   (i32.const 0)
  )
 )
 (func $11
  (call $9)
 )
'''
NAMES = {0: 'invoke_vii', 1: WAIT, 2: 'main', 3: 'Run(WidgetSet*)', 4: 'WidgetSet::WaitMessage()',
         5: 'Other::Quiet()', 6: 'Dialog()', 7: 'Ask(int)', 8: 'Loader(Other*)', 9: 'Anything(int)',
         10: 'dynCall_vii', 11: 'Terminate()', 12: 'Handler()', 13: 'Guard()'}
COMPLETE = ['main', 'Run(*)', 'WidgetSet::WaitMessage()', 'Dialog()', 'Ask(int)', 'dynCall_*', 'Terminate()',
            'Handler()']
# What the program tells the check: Anything's virtual call reaches only
# Other; Terminate calls Handler through its pointer, and Guard calls
# Terminate only when the program fails in itself.
TOLD = {'never_waits': ('Anything(int)',), 'pointer_calls': (('Terminate()', 'Handler()'),),
        'not_a_path': ('Terminate()',)}


class CheckSuspending(unittest.TestCase):

    def check(self, listed, waits=(WAIT,), **told):
        told = {**TOLD, **told}
        return check_suspending.faults(check_suspending.Module(MODULE, NAMES), NAMES, listed, waits, **told)

    def test_the_calls_of_the_text_form(self):
        module = check_suspending.Module(MODULE, NAMES)
        self.assertEqual(module.imports, {'invoke_vii': 0, WAIT: 1})
        self.assertEqual([(cls, slots) for cls, slots in module.vtables], [('9WidgetSet', [4]), ('5Other', [5])])
        cases = (
            ('a direct call', 2, {3}),
            ('a call through the exception handling, by table index', 6, {7}),
            ('a virtual call on a parameter of a known class', 3, {4}),
            ('the same, with the callee kept in a local first', 8, {5}),
            ('a virtual call on an object of no known class', 9, {4, 5}),
        )
        for what, caller, callees in cases:
            with self.subTest(what):
                reached = set()
                for call in module.calls[caller]:
                    reached |= module.reaches(call) if isinstance(call, tuple) else {call}
                self.assertEqual(reached, callees)

    def test_a_list_that_names_every_path_and_nothing_else_passes(self):
        self.assertEqual(self.check(COMPLETE), [])

    def test_what_the_check_finds(self):
        def without(name):
            return [line for line in COMPLETE if line != name]

        cases = (
            ('a virtual caller of the wait', without('Run(*)'),
             ['Run(WidgetSet*) calls WidgetSet::WaitMessage(), which may wait for the page, and is not in the list']),
            ('a caller above a listed one', without('main'),
             ['main calls Run(WidgetSet*), which may wait for the page, and is not in the list']),
            ('a caller through the exception handling', without('Dialog()'),
             ['Dialog() calls Ask(int), which may wait for the page, and is not in the list']),
            ('the export that the exception handling calls through', without('dynCall_*'),
             ['dynCall_vii calls Ask(int), which may wait for the page, and is not in the list']),
            ('a name the module lacks', [*COMPLETE, 'Folded()'],
             ['the list names no function that may wait for the page: Folded()']),
            ('a function whose virtual call reaches only a class that does not wait', [*COMPLETE, 'Loader(*)'],
             ['the list names no function that may wait for the page: Loader(*)']),
        )
        for what, listed, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.check(listed), expected)

    def test_what_the_program_tells_the_check(self):
        cases = (
            ('a virtual call that may reach the wait is a path unless its function never waits',
             {'never_waits': ()}, COMPLETE,
             ['Anything(int) calls WidgetSet::WaitMessage(), which may wait for the page, and is not in the list']),
            ('a call through a plain pointer is no path unless named',
             {'pointer_calls': ()}, COMPLETE,
             ['the list names no function that may wait for the page: Terminate()']),
            ('the callers of a function that is no path for them are asked for without it',
             {'not_a_path': ()}, COMPLETE,
             ['Guard() calls Terminate(), which may wait for the page, and is not in the list']),
            ('a name the module lacks', {'never_waits': ('Gone()',)}, COMPLETE,
             ['the module has no function Gone()']),
        )
        for what, told, listed, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.check(listed, **told), expected)

    def test_a_module_without_one_of_the_waits_fails(self):
        self.assertEqual(self.check(COMPLETE, waits=(WAIT, 'OtherWait')),
                         ['the module imports no OtherWait'])


if __name__ == '__main__':
    unittest.main()
