#!/usr/bin/env python3
"""scripts/soak against a stand-in for the gemisles binary that misbehaves on request: each kind
of fault fails the soak, naming it and the segment's seed and command; a clean run sums up."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

SOAK = Path(__file__).resolve().parents[2] / "scripts" / "soak"

# Plays a segment by adding a coin to a store held as plain text, reporting what it loaded as the
# invariants do; `store dump` and `store get` read it back. FAULT picks what goes wrong.
STAND_IN = textwrap.dedent("""\
    #!/usr/bin/env python3
    import json, os, sys
    from pathlib import Path
    args = sys.argv[1:]
    store = Path(args[args.index("--data-dir") + 1]) / "Lumra17.so"
    fault = os.environ.get("FAULT", "")
    if args[0] == "store":
        if args[1] == "get":
            print(0)
        elif not store.exists() or store.read_text() == "half a save":
            sys.exit(store.name + ": does not decode")
        else:
            coin = int(store.read_text())
            print(json.dumps({"entries": [{"key": "coin", "kind": "vint", "value": coin}]}))
        sys.exit(0)
    coin = int(store.read_text()) if store.exists() else 0
    loaded = coin + 1 if fault == "lost" else coin
    print("invariants: loaded " + json.dumps({"COIN": loaded, "Xp": 0}), file=sys.stderr)
    store.write_text("half a save" if fault == "damaged" else str(coin + 1))
    if fault == "ubsan":
        sys.exit("game/x.cpp:1:2: runtime error: signed integer overflow")
    if fault == "leak":
        print("ERROR: LeakSanitizer: detected memory leaks", file=sys.stderr)
        sys.exit(23)
    if fault == "invariant":
        sys.exit("sim: error in frame 9: invariant broken: coins: -1, but 0 at the start")
    if fault == "status":
        sys.exit(3)
""")


class Soak(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="soak-test-")
        self.binary = Path(self.dir.name) / "gemisles"
        self.binary.write_text(STAND_IN)
        self.binary.chmod(0o755)

    def tearDown(self):
        self.dir.cleanup()

    def soak(self, fault):
        env = dict(os.environ, FAULT=fault)
        self.work = Path(self.dir.name) / ("work-" + fault)
        return subprocess.run(
            [sys.executable, str(SOAK), "0.5", "--binary", str(self.binary), "--segment", "sim",
             "--seed", "3", "--kill-chance", "0", "--work", str(self.work)],
            capture_output=True, text=True, env=env, check=False, timeout=120)

    def test_a_clean_run_restarts_from_each_save_and_sums_up(self):
        done = self.soak("")
        self.assertEqual(done.returncode, 0, done.stderr)
        summary = done.stdout.splitlines()[-1]
        self.assertRegex(summary, r"^soak: 0\.50 game hours, \d+ s wall, (\d+) segments, ")
        segments = int(summary.split(" segments")[0].rsplit(" ", 1)[1])
        self.assertGreaterEqual(segments, 6)
        self.assertIn(f"{segments - 1} restarts, 0 kills, 0 fresh starts, 0 sanitizer reports, "
                      "0 leaks, 0 invariant failures", summary)
        # Each segment added a coin to what the last one saved.
        store = self.work / "data" / "Lumra17.so"
        self.assertEqual(store.read_text(), str(segments))

    def test_each_fault_fails_the_soak_with_a_rerun(self):
        cases = {
            "lost": ("the restart lost progress: COIN loaded 1, the store held 0", "0 leaks"),
            "damaged": ("the store file does not decode", "0 invariant failures"),
            "ubsan": ("a sanitizer report", "1 sanitizer reports"),
            "leak": ("a leak", "1 leaks"),
            "invariant": ("an invariant failed", "1 invariant failures"),
            "status": ("exited with status 3", "0 invariant failures"),
        }
        for fault, (says, counted) in cases.items():
            with self.subTest(fault):
                done = self.soak(fault)
                self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
                self.assertIn(says, done.stderr)
                self.assertIn("segment 1 (seed ", done.stderr)
                self.assertIn("rerun: mkdir -p DIR && cp -a ", done.stderr)
                self.assertIn(" sim --scene ", done.stderr)
                self.assertIn(counted, done.stdout.splitlines()[-1])


if __name__ == "__main__":
    unittest.main()
