#!/usr/bin/env python3
"""Runs scripts/check_layers on small planted trees: a clean one passes, planted wrong includes fail by file and line."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers")

# A tree that uses every allowed include, plus includes the check must not see.
CLEAN_TREE = {
    "world/records.h": '#pragma once\n#include <cstdint>\n#include "engine/memory_pool.h"\n#include "dbfiles/layout.h"\n',
    "world/records.cpp": '#include "world/records.h"\n#include "records.h"\n#include <vector>\n',
    "turn/day.cpp": '#include "world/records.h"\n#include "combat/fight.h"\n#include "ai/plan.h"\n',
    "combat/fight.h": '#include "turn/day.h"\n',
    "ai/plan.h": '#include "combat/fight.h"\n',
    "screens/panel.cpp": '#include "turn/day.h"\n#include "world/records.h"\n#include "engine/drawing.h"\n',
    "shell/front_end.cpp": '#include "screens/panel.h"\n#include "ai/plan.h"\n#include "dbfiles/layout.h"\n',
    "shell/main.cpp": '#include "platform/window.h"\n#include "shell/program_startup.h"\n',
    "engine/drawing.cpp": '#include "platform/window.h"\n#include "engine/memory_pool.h"\n',
    "platform/window_sdl.cpp": '#include <SDL.h>\n#include <SDL_mixer.h>\n#include "platform/window.h"\n',
    "platform/movie.cpp": '#include <libavcodec/avcodec.h>\n#include <libswscale/swscale.h>\n',
    "platform/font_raster.cpp": '#include <fontconfig/fontconfig.h>\n#include <ft2build.h>\n#include FT_FREETYPE_H\n',
    "platform/window.h": '#pragma once\n#include <cstdint>\n',
    "forms/qt_parts.h": '#include <QWidget>\n#include <QtWidgets/QListView>\n',
    "forms/form.cpp": '#include "forms/qt_parts.h"\n',
    "forms/testing/forms_driver.h": '#include <gtest/gtest.h>\n#include "forms/form.h"\n',
    "edcommon/slot_dialogs.cpp": '#include "forms/form.h"\n#include "dbfiles/layout.h"\n',
    "dbedit/main_form.cpp": '#include "edcommon/slot_dialogs.h"\n#include "forms/form.h"\n#include "dbfiles/layout.h"\n',
    "scenedit/main_form.cpp": '#include "edcommon/slot_dialogs.h"\n',
    "dbfiles/layout.cpp": '#include "dbfiles/layout.h"\n#include <unistd.h>\n',
    "tests/platform/movie_test.cpp": '#include <libavformat/avformat.h>\n#include "platform/window.h"\n',
    "tests/forms/form_test.cpp": '#include <QWidget>\n#include "forms/qt_parts.h"\n',
    "tests/dbedit/main_form_test.cpp": '#include "forms/testing/forms_driver.h"\n#include "dbedit/main_form.h"\n',
    "tests/world/records_test.cpp": '#include "shell/front_end.h"\n#include "platform/clock.h"\n',
    # Commented-out includes, and files the check skips.
    "world/notes.cpp": ('// #include "shell/y.h"\n/* #include "shell/y.h"\n   #include <SDL.h> */\n'
                        'const char* s = "/*"; // #include "platform/clock.h"\n#include "world/records.h"\n'),
    "world/readme.txt": '#include "shell/y.h"\n',
    "build/world/gen.cpp": '#include "shell/y.h"\n',
    "build-asan/world/gen.cpp": '#include <SDL.h>\n',
}

# Wrong includes, each planted on a known line: (file, text, line, rule).
PLANTED = [
    ("world/x.cpp", '#include "world/records.h"\n#include "shell/y.h"\n', 2, "layer"),
    ("world/after_comment.cpp", '// a /* in a line comment opens nothing\n#include "shell/y.h"\n', 2, "layer"),
    ("world/after_literal.cpp", 'const char* s = "/*";\n#include "shell/y.h"\n', 2, "layer"),
    ("turn/t.cpp", '#include "platform/clock.h"\n', 1, "platform"),
    ("world/w.h", '#pragma once\n\n#include <SDL2/SDL.h>\n', 3, "outside-library"),
    ("screens/s.cpp", '  #  include "shell/z.h"  // spaced\n', 1, "layer"),
    ("combat/c.cpp", '#include "screens/panel.h"\n', 1, "layer"),
    ("ai/a.cpp", '#include "../shell/front_end.h"\n', 1, "layer"),
    ("shell/orders.cpp", '#include "platform/window.h"\n', 1, "platform"),
    ("world/editor_use.cpp", '#include "forms/form.h"\n', 1, "library"),
    ("engine/e.cpp", '#include "world/records.h"\n', 1, "library"),
    ("platform/p.cpp", '#include "engine/drawing.h"\n', 1, "library"),
    ("platform/q.cpp", '#include <QWidget>\n', 1, "outside-library"),
    ("dbfiles/d.cpp", '#include "engine/memory_pool.h"\n', 1, "library"),
    ("forms/f.cpp", '#include "platform/window.h"\n', 1, "library"),
    ("edcommon/e.cpp", '#include "dbedit/main_form.h"\n', 1, "library"),
    ("scenedit/s.cpp", '#include "dbedit/main_form.h"\n', 1, "library"),
    ("dbedit/d.cpp", '#include "engine/drawing.h"\n', 1, "library"),
    ("dbedit/q.cpp", '#include "forms/qt_parts.h"\n', 1, "outside-library"),
    ("tests/support/media.cpp", '#include <libavcodec/avcodec.h>\n', 1, "outside-library"),
    ("tests/engine/font_test.cpp", '#include <ft2build.h>\n#include <freetype/freetype.h>\n', 2, "outside-library"),
    ("tests/engine/fc_test.cpp", '#include "fontconfig/fontconfig.h"\n', 1, "outside-library"),
    ("tests/scenedit/list_test.cpp", '#include <QtWidgets/QListView>\n', 1, "outside-library"),
]


def plant(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def run_check(root):
    return subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, CLEAN_TREE)
            result = run_check(root)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertNotIn(": layer:", result.stdout)

    def test_planted_includes_fail_naming_file_and_line(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, CLEAN_TREE)
            plant(root, {rel: text for rel, text, _, _ in PLANTED})
            result = run_check(root)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            reported = sorted(line.split(": ", 2)[0] + " " + line.split(": ", 2)[1]
                              for line in result.stdout.splitlines())
            # ft2build.h on line 1 of font_test.cpp is reported too, beside the planted line 2.
            expected = sorted(["%s:%d %s" % (rel, line, rule) for rel, _, line, rule in PLANTED]
                              + ["tests/engine/font_test.cpp:1 outside-library"])
            self.assertEqual(reported, expected, result.stdout)
            self.assertIn("world/x.cpp:2: layer: world/ (layer 1) includes shell/y.h from shell/ (layer 4)",
                          result.stdout)
            self.assertIn("turn/t.cpp:1: platform: game code includes platform/clock.h", result.stdout)
            self.assertIn("world/w.h:3: outside-library: includes SDL header <SDL2/SDL.h>", result.stdout)
            self.assertIn("dbedit/q.cpp:1: outside-library: includes forms/qt_parts.h, which brings in Qt",
                          result.stdout)

    def test_missing_root_is_a_usage_error(self):
        with tempfile.TemporaryDirectory() as root:
            result = run_check(os.path.join(root, "absent"))
            self.assertEqual(result.returncode, 2)
            self.assertIn("no folder", result.stderr)


if __name__ == "__main__":
    unittest.main()
