"""The Korean pair's data tools on small cases: the spelling dictionary's inflected forms, the
choice of a derived word's sense with the reviewed lists, and the seeded review samples."""
import contextlib
import importlib.util
import io
import tempfile
import unittest
from pathlib import Path
from types import SimpleNamespace

from lexdata import korean_sources, quality

_BUILD = Path(__file__).resolve().parents[2] / "data" / "dictionaries" / "korean" / "build.py"
_spec = importlib.util.spec_from_file_location("korean_build", _BUILD)
build = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(build)


class InflectedForms(unittest.TestCase):
    # ko.dic flags each inflected form of a verb by its kind: "3" here for the forms before a
    # noun (all ending in ㄴ), "10" for nouns, "9" for a kind too small to judge.
    def flags(self):
        flags = {f"가{chr(0xAC00 + 4 + 28 * i)}": {"3"} for i in range(60)}   # 가간, 가낸 ...
        flags.update({"엄한": {"3"}, "상한": {"3", "10"}, "학교": {"10"}, "사인": {"10"},
                      "통할": {"9"}})
        flags.update({f"나{chr(0xAC00 + 28 * i)}": {"10"} for i in range(60)})  # 나가, 나개 ...
        return flags

    def test_only_words_with_inflection_flags_alone(self):
        inflected = korean_sources.inflected_only(self.flags())
        self.assertIn("엄한", inflected)
        for word in ["상한", "학교", "사인", "통할"]:
            with self.subTest(word):
                self.assertNotIn(word, inflected)

    def test_a_noun_flag_mostly_of_one_ending_is_no_inflection(self):
        flags = self.flags()
        # nouns ending in ㄴ are many, but not nearly all of the noun flag's words
        flags.update({f"다{chr(0xAC00 + 4 + 28 * i)}": {"10"} for i in range(50)})
        self.assertNotIn("다간", korean_sources.inflected_only(flags))


def sense(hangul, rank, hanja, chinese, freq, kind="noun", verb=0, hada=0):
    return "\t".join([hangul, kind, str(rank), hanja, chinese, str(freq), "0", "0", "x", "gloss",
                      str(rank), str(verb), str(hada)])


class DerivedSenses(unittest.TestCase):
    def derive(self, lines, reviewed=None, friends=None):
        with tempfile.TemporaryDirectory() as tmp:
            candidates = Path(tmp) / "candidates.tsv"
            candidates.write_text("".join(line + "\n" for line in lines), encoding="utf-8")
            report, faults = quality.Report("test"), []
            entries = build.derive(SimpleNamespace(candidates=candidates), {}, report,
                                   friends or {}, reviewed or {}, faults)
        return {e.headword: e.body for e in entries}, faults, report

    def test_the_first_spelling_alone(self):
        bodies, faults, _ = self.derive([
            sense("사고", 1, "事故", "事故", 3000), sense("사고", 2, "思考", "思考", 9000),
            sense("기판", 3, "喫飯", "吃饭", 31690),      # a later spelling only: left out
            sense("가감", 1, "可堪", "可堪", 10),          # its Chinese word rare: left out
        ])
        self.assertEqual(bodies, {"사고": "事故"})
        self.assertEqual(faults, [])

    def test_reviewed_senses_win_and_may_leave_a_word_out(self):
        bodies, faults, _ = self.derive(
            [sense("해약", 1, "解藥", "解药", 776), sense("해약", 2, "解約", "解约", 819),
             sense("수입", 1, "輸入", "输入", 11782), sense("수입", 2, "收入", "收入", 13508),
             sense("외환", 1, "外患", "外患", 591)],
            reviewed={"해약": ["解約"], "수입": ["輸入", "收入"], "외환": []})
        self.assertEqual(bodies, {"해약": "解约", "수입": "输入；收入"})
        self.assertEqual(faults, [])

    def test_a_reviewed_spelling_that_is_no_sense_is_a_fault(self):
        bodies, faults, _ = self.derive([sense("하위", 1, "和解", "和解", 1160)],
                                        reviewed={"하위": ["下位"]})
        self.assertEqual(bodies, {})
        self.assertEqual(len(faults), 1)
        self.assertIn("하위 下位", faults[0])

    def test_false_friends_replace_or_drop_a_sense(self):
        bodies, _, report = self.derive(
            [sense("의뢰", 1, "依賴", "依赖", 4097), sense("체인", 1, "體認", "体认", 900)],
            friends={"의뢰": {"依賴": "委托；请求"}, "체인": {"體認": ""}})
        self.assertEqual(bodies, {"의뢰": "委托；请求"})
        self.assertIn("체인 體認", report.rejected["senses dropped as false friends"])

    def test_a_verb_with_hada_follows_its_noun_only_when_that_sense_is_a_verb(self):
        bodies, _, _ = self.derive([
            sense("결정", 1, "決定", "决定", 20000, verb=1, hada=1),
            sense("대로", 1, "大路", "大路", 900, hada=1),           # 대로하다 is 大怒: no verb
        ])
        self.assertEqual(bodies, {"결정": "决定", "결정하다": "决定", "대로": "大路"})


class ReviewSamples(unittest.TestCase):
    def run_sample(self, trace, seed, exclude=()):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            build.sample(SimpleNamespace(trace=str(trace), seed=seed, count=5,
                                         exclude=[str(e) for e in exclude]))
        return [line.split("\t")[0] for line in out.getvalue().splitlines()[2:]]

    def test_seeded_and_fresh(self):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = Path(tmp)
            words = [f"단어{i}" for i in range(40)]
            (tmp / "trace.tsv").write_text(
                "".join(f"{w}\tderived\twhy {w}\n" for w in words) + "사과\tcurated\tlist\n",
                encoding="utf-8")
            (tmp / "main.tsv").write_text("".join(f"{w}\t词\n" for w in words + ["사과"]),
                                          encoding="utf-8")
            first = self.run_sample(tmp / "trace.tsv", 7)
            self.assertEqual(first, self.run_sample(tmp / "trace.tsv", 7))
            self.assertEqual(len(set(first)), 5)
            self.assertNotIn("사과", first)     # curated words are not sampled
            sheet = tmp / "judged.tsv"
            sheet.write_text(build.REVIEW_HEADER + "\n"
                             + "".join(f"{w}\t词\tok\t\t\n" for w in first), encoding="utf-8")
            again = self.run_sample(tmp / "trace.tsv", 7, [sheet])
            self.assertEqual(len(again), 5)
            self.assertFalse(set(again) & set(first))


if __name__ == "__main__":
    unittest.main()
