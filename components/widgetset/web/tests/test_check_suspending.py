"""The link's check of the functions that may wait for the page: a small
module's text form and symbol map, with the list as it should be, and each
way it goes wrong."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import check_suspending  # noqa: E402 - found through the path above

WAIT = '__asyncjs__SuspendUntilPageEvent'

# Imports 0 and 1, functions 2 to 7: main -> Run -> Wait -> the import;
# Dialog -> Wait; Guard -> Terminate (listed for main's frame only);
# Helper calls nothing that waits.
MODULE = f''' (import "env" "invoke_vii" (func $fimport$0 (param i32 i32 i32)))
 (import "env" "{WAIT}" (func $fimport$1))
 (func $0 (result i32)
  (call $1)
  (call $5)
 )
 (func $1
  (call $2 (i32.const 1))
 )
 (func $2 (param $0 i32)
  (call $fimport$1)
  (call $fimport$0 (local.get $0) (i32.const 0) (i32.const 0))
 )
 (func $3
  (call $2 (i32.const 2))
 )
 (func $4
  (call $5)
 )
 (func $5
  (call $fimport$0 (i32.const 0) (i32.const 0) (i32.const 0))
 )
'''
NAMES = {0: 'invoke_vii', 1: 'SuspendUntilPageEvent', 2: 'main', 3: 'Run()', 4: 'Wait(int)', 5: 'Dialog()',
         6: 'Guard()', 7: 'Terminate()'}
COMPLETE = ['main', 'Run()', 'Wait(*)', 'Dialog()', 'Terminate()']


class CheckSuspending(unittest.TestCase):

    def check(self, listed, waits=(WAIT,), not_a_path=('Terminate()',)):
        imports, calls = check_suspending.call_graph(MODULE)
        return check_suspending.faults(imports, calls, NAMES, listed, waits, not_a_path)

    def test_the_call_graph_of_the_text_form(self):
        imports, calls = check_suspending.call_graph(MODULE)
        self.assertEqual(imports, {'invoke_vii': 0, WAIT: 1})
        self.assertEqual(calls, {2: {3, 7}, 3: {4}, 4: {1, 0}, 5: {4}, 6: {7}, 7: {0}})

    def test_a_list_that_covers_every_path_passes(self):
        self.assertEqual(self.check(COMPLETE), [])

    def test_what_the_check_finds(self):
        cases = (
            ('a new caller of the wait', [name for name in COMPLETE if name != 'Dialog()'],
             ['Dialog() calls Wait(int), which may wait for the page, and is not in the list']),
            ('a caller above a listed one', [name for name in COMPLETE if name != 'Run()'],
             ['Run() calls Wait(int), which may wait for the page, and is not in the list']),
            ('a name the module lacks', [*COMPLETE, 'Folded()'],
             ['the list names no function of the module: Folded()']),
            ('a pattern that matches nothing', [*COMPLETE, 'Wait(double*'],
             ['the list names no function of the module: Wait(double*']),
        )
        for what, listed, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.check(listed), expected)

    def test_callers_of_a_function_that_is_not_a_path_are_not_asked_for(self):
        self.assertEqual(self.check(COMPLETE, not_a_path=()),
                         ['Guard() calls Terminate(), which may wait for the page, and is not in the list'])

    def test_a_module_without_one_of_the_waits_fails(self):
        self.assertEqual(self.check(COMPLETE, waits=(WAIT, '__asyncjs__Other')),
                         ['the module imports no __asyncjs__Other'])


if __name__ == '__main__':
    unittest.main()
