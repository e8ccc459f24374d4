"""The Russian pair's data tools on small cases: stress marks, espeak-ng's readings, the stored
headwords and their entry numbers, the reverse lists and the gate's refusals."""
import unittest

from lexdata import russian, russian_gate
from lexdata.russian import Entry


def entry(marked, codes="m,inanim,decl2", translations="词", rank=0, **extra):
    word, stress = russian.parse_marked(marked)
    return Entry(rank + 1, rank, word, stress, codes.split(","), translations, **extra)


class StressMarks(unittest.TestCase):
    def test_marks_give_the_stressed_letter(self):
        for marked, word, stress in [("вод'а", "вода", 4), ("'облако", "облако", 1),
                                     ("ёлка", "ёлка", 1), ("актёр", "актёр", 4),
                                     ("акт'ёр", "актёр", 4), ("дом", "дом", None),
                                     ("чт'о-то", "что-то", 3), ("-ый", "-ый", None)]:
            with self.subTest(marked):
                self.assertEqual(russian.parse_marked(marked), (word, stress))
                self.assertEqual(russian.mark(word, stress).replace("'", ""), word)

    def test_refused_marks(self):
        for marked in ["вода", "во'да", "д'ом", "в'од'а", "'актёр", "вод'а'"]:
            with self.subTest(marked), self.assertRaises(russian.SourceError):
                russian.parse_marked(marked)


class EspeakReadings(unittest.TestCase):
    # Lines as `espeak-ng -v ru -q -x --sep=' '` prints them.
    def test_stressed_vowel_maps_to_its_letter(self):
        for word, line, stress in [
            ("пятница", "p ; 'A t; n ; i ts a#", 2),
            ("здравствуйте", "z d @- r 'A v s t v u j t; i", 4),   # @- has no letter
            ("теперь", "t; i p ; 'e r I^", 4),                      # nor I^
            ("юбилей", "ju b ; i l ; 'e j", 5),
            ("какой-то", "k a k 'o j t 'o", 8),                     # the last primary counts
        ]:
            with self.subTest(word):
                self.assertEqual(russian.espeak_stress(word, line), stress)

    def test_unmatched_vowels_give_no_reading(self):
        self.assertIsNone(russian.espeak_stress("вода", "v V d A"))       # no stress
        self.assertIsNone(russian.espeak_stress("вода", "v 'A"))          # one vowel for two


class StoredHeadwords(unittest.TestCase):
    def test_long_words_keep_fifteen_letters(self):
        long = "достопримечательность"
        self.assertEqual(russian.device_headword(long), long[:15])
        self.assertEqual(len(russian.headword_bytes(russian.device_headword(long))), 30)
        self.assertEqual(russian.stress_field(long, 12), 12)
        self.assertIsNone(russian.stress_field(long, 16))     # past the stored letters
        self.assertIsNone(russian.stress_field("из-за", 5))  # after a one-byte hyphen
        self.assertEqual(russian.stress_field("что-то", 3), 3)

    def test_long_word_body_holds_the_whole_word(self):
        e = entry("достопримеч'ательность", "f,inanim,decl3", "名胜")
        head, body = russian.main_record(e)
        self.assertEqual(head, "достопримечател")
        self.assertEqual(body, "12\\4f,inanim,decl3\\3достопримечательность\\4\\5\\5名胜")

    def test_unshown_stress_goes_into_the_body(self):
        head, body = russian.main_record(entry("из-з'а", "prep", "由于"))
        self.assertEqual((head, body), ("из-за", "prep\\3из-з'а\\5由于"))

    def test_entry_numbers_follow_the_writers_folded_order(self):
        words = ["изба", "из", "Россия", "из-за", "а", "ёлка", "елка", "Елена"]
        numbers = russian.entry_numbers(words)
        # Capitals fold onto small letters and ё onto е; fold-equal words go by their bytes
        # (е 0xA7 0xD6 before ё 0xA7 0xD7); the hyphen (a sign) comes before any letter.
        self.assertEqual(sorted(words, key=numbers.get),
                         ["а", "Елена", "елка", "ёлка", "из", "из-за", "изба", "Россия"])

    def test_numbers_whose_bytes_would_close_the_record(self):
        self.assertEqual(russian.storable([514]), [False])           # 02 02 00 00
        self.assertEqual(russian.storable([2, 2, 512]), [True, True, True])
        self.assertEqual(russian.storable([0x02000001]), [False])    # ends in 02
        self.assertEqual(russian.storable([1, 514, 3]), [True, False, True])


class ReverseLists(unittest.TestCase):
    def test_order_of_use_then_frequency(self):
        entries = [entry("конь", "m,anim,decl2", "马；骏马", rank=0),
                   entry("л'ошадь", "f,anim,decl3", "马", rank=1),
                   entry("верх'ом", "adv", "骑马；在上面", rank=2),
                   entry("б'ольшой", "adj", "大的；别的", rank=3),
                   entry("мен'я", "pron", "我", rank=4, form_of="я"),
                   entry("кит'айский", "adj", "中国的；汉语的", rank=5),
                   entry("Кит'ай", "m,inanim,decl2", "中国", rank=6),
                   entry("сесть", "pf,vi,conj1", "坐下；上（车）", rank=7),
                   entry("вверх", "adv", "向上；上", rank=8)]
        lists, _ = russian.derive_reverse(entries, {"马": ["лошадь"]})
        self.assertEqual(lists["马"], ["лошадь", "конь"])
        self.assertEqual(lists["大"], ["большой"])
        self.assertEqual(lists["中国"], ["Китай", "китайский"])   # the noun before the adjective
        self.assertEqual(lists["上"], ["вверх", "сесть"])          # 上（车） needs its note
        self.assertIn("别的", lists)          # a word, not 别 with an adjective's 的
        self.assertNotIn("我", lists)          # forms are found under their dictionary word

    def test_unstorable_reference_is_a_fault(self):
        # 600 headwords: the 515th in byte order is entry 514, whose number cannot be stored.
        words = [f"с{chr(0x430 + i // 32)}{chr(0x430 + i % 32)}" for i in range(600)]
        entries = [Entry(i + 1, i, w, None, ["m"], f"词{i}" if i != 514 else "马")
                   for i, w in enumerate(words)]
        gate = russian_gate.Gate()
        russian_gate.build_reverse(entries, {}, gate)
        self.assertEqual(gate.faults, [f"entry number cannot be stored (its bytes would close the "
                                       f"record): 马 → {words[514]} (entry 514)"])


class GateRefusals(unittest.TestCase):
    def test_stress_disagreements_need_a_review(self):
        entries = [entry("вод'а"), entry("п'ятница"), entry("м'ама")]
        readings = {"вода": "v V d 'A", "пятница": "p ; A t; n ; 'i ts a#", "мама": "m 'a m V"}
        gate = russian_gate.Gate()
        pending = russian_gate.check_stress(entries, readings, {}, gate)
        self.assertEqual(pending, ["п'ятница\tпятн'ица"])
        self.assertEqual(len(gate.faults), 1)
        gate = russian_gate.Gate()
        self.assertEqual(russian_gate.check_stress(entries, readings, {"пятница": "п'ятница"}, gate), [])
        self.assertEqual(gate.faults, [])
        # A review that says otherwise than the source, or of a word no longer there, fails.
        gate = russian_gate.Gate()
        russian_gate.check_stress(entries, readings, {"пятница": "пятн'ица", "небо": "н'ебо"}, gate)
        self.assertEqual(len(gate.faults), 2)

    def test_entry_faults(self):
        entries = [
            entry("взять", "pf,vt,conj1", "拿", partners=["брать"]),
            entry("брать", "impf,vt,conj1", "拿", partners=["-"]),       # does not name взять
            entry("в'идеть", "impf,vt,conj2", "看见"),                    # no partner at all
            entry("дом", "m,inanim,decl2"), entry("дом", "m,inanim,decl2"),
            entry("сад", "m,xx"),
            entry("вот", "pf", "瞧"),                                     # not a verb's codes
        ]
        gate = russian_gate.Gate()
        russian_gate.check_entries(entries, {"pf", "impf", "vt", "conj1", "conj2", "m", "inanim",
                                             "decl2"}, gate)
        reasons = sorted(f.split(":")[0] for f in gate.faults)
        self.assertEqual(reasons, ["aspect partner does not name the verb back",
                                   "duplicate stored headword",
                                   "grammar code not in the table",
                                   "grammar field shorter than 3 bytes on an unstressed headword",
                                   "verb without its aspect partner (~word, or ~- for none)",
                                   "verb without its aspect partner (~word, or ~- for none)"])


if __name__ == "__main__":
    unittest.main()
