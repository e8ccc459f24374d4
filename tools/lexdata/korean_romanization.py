"""Revised Romanization of Korean, with the sound changes it writes.

Revised Romanization spells a word as it is said: a final consonant moves onto a following
silent ㅇ (한국어 hangugeo), finals meet the next initial by assimilation (합니다 hamnida, 종로
jongno, 신라 silla), ㄷ and ㅌ before 이 become j and ch (같이 gachi), and ㄱ ㄷ ㅂ ㅈ next to ㅎ
become k t p ch (좋고 joko, 싫다 silta). It does not write tensing (압구정 apgujeong), and in nouns
a ㄱ ㄷ ㅂ before ㅎ keeps the h (입학 iphak, 축하 chukha).

    romanize("같이")                 -> "gachi"
    romanize_syllables("감사합니다") -> ["gam", "sa", "ham", "ni", "da"]

What the rules cannot see is where one word of a compound ends and the next begins. Two cases
are handled here because everyday words need them: a final before 없 and 옷 is said as its
plain sound first (맛없다 madeopda, 겉옷 geodot), and ㄴ before ㄹ is nn when the ㄹ starts a
suffix such as 량 or 력 (생산량 saengsannyang). The inserted ㄴ of compounds (서울역 seoullyeok)
is not guessed: a word list that needs it writes it, and the build reviews the difference.
"""

INITIALS = "ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ"
VOWELS = "ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ"
FINALS = ["", "ㄱ", "ㄲ", "ㄳ", "ㄴ", "ㄵ", "ㄶ", "ㄷ", "ㄹ", "ㄺ", "ㄻ", "ㄼ", "ㄽ", "ㄾ", "ㄿ", "ㅀ",
          "ㅁ", "ㅂ", "ㅄ", "ㅅ", "ㅆ", "ㅇ", "ㅈ", "ㅊ", "ㅋ", "ㅌ", "ㅍ", "ㅎ"]

INITIAL_LETTERS = {"ㄱ": "g", "ㄲ": "kk", "ㄴ": "n", "ㄷ": "d", "ㄸ": "tt", "ㄹ": "r", "ㅁ": "m",
                   "ㅂ": "b", "ㅃ": "pp", "ㅅ": "s", "ㅆ": "ss", "ㅇ": "", "ㅈ": "j", "ㅉ": "jj",
                   "ㅊ": "ch", "ㅋ": "k", "ㅌ": "t", "ㅍ": "p", "ㅎ": "h"}
VOWEL_LETTERS = ["a", "ae", "ya", "yae", "eo", "e", "yeo", "ye", "o", "wa", "wae", "oe", "yo", "u",
                 "wo", "we", "wi", "yu", "eu", "ui", "i"]

# The sound a final has at the end of a syllable: k t p n l m ng (or none).
PLAIN_SOUND = {"": "", "ㄱ": "k", "ㄲ": "k", "ㄳ": "k", "ㄴ": "n", "ㄵ": "n", "ㄶ": "n", "ㄷ": "t",
               "ㄹ": "l", "ㄺ": "k", "ㄻ": "m", "ㄼ": "l", "ㄽ": "l", "ㄾ": "l", "ㄿ": "p", "ㅀ": "l",
               "ㅁ": "m", "ㅂ": "p", "ㅄ": "p", "ㅅ": "t", "ㅆ": "t", "ㅇ": "ng", "ㅈ": "t",
               "ㅊ": "t", "ㅋ": "k", "ㅌ": "t", "ㅍ": "p", "ㅎ": "t"}
# Before a silent ㅇ: the part of the final that stays and the initial that moves on.
LIAISON = {"ㄱ": ("", "ㄱ"), "ㄲ": ("", "ㄲ"), "ㄳ": ("ㄱ", "ㅅ"), "ㄴ": ("", "ㄴ"), "ㄵ": ("ㄴ", "ㅈ"),
           "ㄶ": ("", "ㄴ"), "ㄷ": ("", "ㄷ"), "ㄹ": ("", "ㄹ"), "ㄺ": ("ㄹ", "ㄱ"), "ㄻ": ("ㄹ", "ㅁ"),
           "ㄼ": ("ㄹ", "ㅂ"), "ㄽ": ("ㄹ", "ㅅ"), "ㄾ": ("ㄹ", "ㅌ"), "ㄿ": ("ㄹ", "ㅍ"), "ㅀ": ("", "ㄹ"),
           "ㅁ": ("", "ㅁ"), "ㅂ": ("", "ㅂ"), "ㅄ": ("ㅂ", "ㅅ"), "ㅅ": ("", "ㅅ"), "ㅆ": ("", "ㅆ"),
           "ㅇ": ("ㅇ", ""), "ㅈ": ("", "ㅈ"), "ㅊ": ("", "ㅊ"), "ㅋ": ("", "ㅋ"), "ㅌ": ("", "ㅌ"),
           "ㅍ": ("", "ㅍ"), "ㅎ": ("", "")}
# The consonant a plain final sound stands for when it moves onto a silent ㅇ after a word
# boundary (맛없다: ㅅ is said t, and moves as d).
PLAIN_INITIAL = {"k": "ㄱ", "t": "ㄷ", "p": "ㅂ", "n": "ㄴ", "l": "ㄹ", "m": "ㅁ"}
ASPIRATE = {"ㄱ": "k", "ㄷ": "t", "ㅂ": "p", "ㅈ": "ch"}
NASAL = {"k": "ng", "t": "n", "p": "m"}

# Syllables that begin a word of their own inside a compound: the final before them is said as
# its plain sound before it moves on.
WORD_STARTS = {"없", "옷"}
# Suffixes after which ㄴ + ㄹ is said nn in words of three or more syllables.
NN_SUFFIXES = {"량", "력", "론", "란", "료", "로", "령"}
# 밟- keeps its ㅂ before a consonant (밟다 bapda), unlike the other ㄼ finals (넓다 neolda).
P_BEFORE_CONSONANT = {"밟"}
H_FINALS = {"ㅎ", "ㄶ", "ㅀ"}


def decompose(word):
    """[(initial, vowel, final)] of a word of hangul syllables, or None for any other text."""
    out = []
    for ch in word:
        code = ord(ch) - 0xAC00
        if not 0 <= code < 11172:
            return None
        out.append((INITIALS[code // 588], VOWELS[(code % 588) // 28], FINALS[code % 28]))
    return out


def is_predicate(word):
    """Verbs and adjectives in their dictionary or polite forms, and adverbs in 히: the words in
    which ㄱ ㄷ ㅂ ㅈ and ㅎ merge in writing as in speech (nouns keep the h)."""
    return word.endswith(("다", "요", "히"))


def romanize_syllables(word, predicate=None):
    """One romanized piece a syllable, each holding the sounds that syllable is said with; None
    when the word is not all hangul."""
    parts = decompose(word)
    if parts is None:
        return None
    if predicate is None:
        predicate = is_predicate(word)
    n = len(parts)
    # Working form: the initial letters, vowels and final sounds of each syllable, set by the
    # boundary rules between syllable i and i + 1.
    initials = [INITIAL_LETTERS[i] for i, _, _ in parts]
    finals = [None] * n  # None: the plain sound of the final; a string: as the rules set it
    for i in range(n - 1):
        ini, vow, fin = parts[i]
        nxt_ini, nxt_vow, _ = parts[i + 1]
        if not fin:
            continue
        sound = PLAIN_SOUND[fin]
        if word[i] in P_BEFORE_CONSONANT:
            sound = "p"
        if nxt_ini == "ㅇ":
            if word[i + 1] in WORD_STARTS and fin != "ㅇ":
                plain = PLAIN_SOUND[fin]
                finals[i] = ""
                initials[i + 1] = "ng" if plain == "ng" else INITIAL_LETTERS[PLAIN_INITIAL[plain]]
                continue
            stays, moves = LIAISON[fin]
            if moves in ("ㄷ", "ㅌ") and nxt_vow in ("ㅣ", "ㅕ"):
                moved = "j" if moves == "ㄷ" else "ch"
            else:
                moved = INITIAL_LETTERS[moves] if moves else ""
            finals[i] = PLAIN_SOUND[stays]
            initials[i + 1] = moved
            continue
        if fin in H_FINALS:
            rest = {"ㅎ": "", "ㄶ": "n", "ㅀ": "l"}[fin]
            if nxt_ini in ("ㄱ", "ㄷ", "ㅈ"):
                finals[i] = rest
                initials[i + 1] = ASPIRATE[nxt_ini]
            elif nxt_ini == "ㄴ":
                finals[i] = rest or "n"
                if rest == "l":
                    initials[i + 1] = "l"
            elif nxt_ini == "ㅎ":
                finals[i] = rest
            else:
                finals[i] = rest if nxt_ini == "ㅅ" or rest else "t"
            continue
        if nxt_ini == "ㅎ":
            if sound in ("k", "t", "p"):
                if predicate:
                    stays = {"ㄺ": "l", "ㄼ": "l", "ㄵ": "n"}.get(fin, "")
                    finals[i] = stays
                    if fin in ("ㄷ",) and nxt_vow == "ㅣ":
                        initials[i + 1] = "ch"
                    elif fin in ("ㅈ", "ㅊ", "ㄵ"):
                        initials[i + 1] = "ch"
                    elif fin == "ㄼ":
                        initials[i + 1] = "p"
                    else:
                        initials[i + 1] = sound
                else:
                    finals[i] = sound  # 입학 iphak: the h is kept
            else:
                finals[i] = sound
            continue
        if fin == "ㄺ" and nxt_ini == "ㄱ" and predicate:
            sound = "l"  # 읽고 ilgo; in nouns ㄺ is k (닭고기 dakgogi)
        if nxt_ini in ("ㄴ", "ㅁ"):
            if sound in NASAL:
                sound = NASAL[sound]
            if sound == "l" and nxt_ini == "ㄴ":
                initials[i + 1] = "l"
            finals[i] = sound
            continue
        if nxt_ini == "ㄹ":
            if sound == "l":
                initials[i + 1] = "l"
            elif sound == "n":
                if n >= 3 and i + 1 == n - 1 and word[i + 1] in NN_SUFFIXES:
                    initials[i + 1] = "n"
                else:
                    sound = "l"
                    initials[i + 1] = "l"
            else:
                initials[i + 1] = "n"
                sound = NASAL.get(sound, sound)
            finals[i] = sound
            continue
        finals[i] = sound
    pieces = []
    for i, (ini, vow, fin) in enumerate(parts):
        final = PLAIN_SOUND[fin] if finals[i] is None else finals[i]
        if i == n - 1 and word[i] in P_BEFORE_CONSONANT:
            final = "p"
        pieces.append(initials[i] + VOWEL_LETTERS[VOWELS.index(vow)] + final)
    return pieces


def romanize(word, predicate=None):
    """The word in Revised Romanization, or None when it is not all hangul."""
    pieces = romanize_syllables(word, predicate)
    return None if pieces is None else "".join(pieces)
