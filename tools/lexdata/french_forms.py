"""French inflection for the French pair: verb groups, conjugation and irregular plurals.

The three groups are conjugated by rule (with the spelling changes of -cer, -ger, -yer, e/é + consonant
+ er and the doubling verbs); third-group verbs come from the table of models below, each model a
few principal parts from which the tenses follow. `conjugate` gives every simple form of a verb
with its tense and person, in the tags the spelling checker's analysis uses (ipre, iimp, ipsi, ifut,
cond, spre, impe, ppre, ppas; 1sg … 3pl), so a build can hold each form to an independent analysis.
"""
from __future__ import annotations

PERSONS = ("1sg", "2sg", "3sg", "1pl", "2pl", "3pl")
IMPERATIVE = ("2sg", "1pl", "2pl")
PAST_PARTICIPLE = ("mas sg", "fem sg", "mas pl", "fem pl")

# Third-group verbs ending in -ir (every other -ir verb is of the second group).
_THIRD_GROUP_IR = {
    "acquérir", "conquérir", "requérir", "bouillir", "courir", "accourir", "concourir", "discourir",
    "parcourir", "recourir", "secourir", "couvrir", "découvrir", "recouvrir", "cueillir", "accueillir",
    "recueillir", "dormir", "endormir", "rendormir", "faillir", "fuir", "enfuir", "mentir", "démentir",
    "mourir", "offrir", "ouvrir", "entrouvrir", "rouvrir", "partir", "repartir", "sentir", "consentir",
    "pressentir", "ressentir", "servir", "desservir", "resservir", "sortir", "ressortir", "souffrir",
    "tenir", "appartenir", "contenir", "détenir", "entretenir", "maintenir", "obtenir", "retenir",
    "soutenir", "venir", "advenir", "convenir", "devenir", "intervenir", "parvenir", "prévenir",
    "provenir", "redevenir", "revenir", "souvenir", "subvenir", "survenir", "vêtir", "revêtir",
    "assaillir", "tressaillir", "saillir", "gésir", "ouïr",
}


def group(infinitive: str) -> int:
    """1, 2 or 3: -er verbs but aller are of the first group, -ir verbs with -issant of the second,
    the rest (être and avoir among them) of the third."""
    if infinitive == "aller":
        return 3
    if infinitive.endswith("er"):
        return 1
    if infinitive.endswith(("ir", "ïr")) and not infinitive.endswith("oir") and infinitive not in _THIRD_GROUP_IR:
        return 2
    return 3


def group_label(infinitive: str) -> str:
    return {1: "1er gr.", 2: "2e gr.", 3: "3e gr."}[group(infinitive)]


# --- the first and second groups -------------------------------------------------------------

_DOUBLING = {"appeler", "rappeler", "épeler", "renouveler", "jeter", "rejeter", "projeter",
             "feuilleter", "étiqueter", "ficeler", "niveler", "interpeller"}
_VOWELS = "aeiouyéèêëàâîïôûùœ"


def _first_group_stems(inf: str) -> tuple[str, str, str]:
    """(stem before a sounded ending, stem before a mute e, future stem)."""
    stem = inf[:-2]
    if inf.endswith(("oyer", "uyer", "ayer")):
        mute = stem[:-1] + "i"
        future = inf[:-5] + "verr" if inf.endswith("envoyer") else mute + "er"
        return stem, mute, future
    if inf in _DOUBLING:
        mute = stem + stem[-1]
        return stem, mute, mute + "er"
    # the last vowel of the stem and the consonants after it: lever, acheter, sevrer, préférer
    i = len(stem)
    while i > 0 and stem[i - 1] not in _VOWELS:
        i -= 1
    consonants = stem[i:]
    vowel = stem[i - 1] if i > 0 else ""
    before = stem[i - 2] if i > 1 else ""
    single = (len(consonants) == 1 or consonants in ("ch", "gn", "qu", "gu")
              or (len(consonants) == 2 and consonants[1] in "rl" and consonants[0] not in "rl"))
    if consonants and single and vowel in ("e", "é") and before not in _VOWELS:
        mute = stem[:i - 1] + "è" + consonants
        # é keeps its accent in the future and conditional (préférerai), e takes è (lèverai)
        return stem, mute, (stem if vowel == "é" else mute) + "er"
    return stem, stem, inf


def _soft(stem: str, ending: str) -> str:
    """-cer and -ger before a and o."""
    if ending[:1] in ("a", "â", "o"):
        if stem.endswith("c"):
            return stem[:-1] + "ç" + ending
        if stem.endswith("g"):
            return stem + "e" + ending
    return stem + ending


def _first_group(inf: str) -> dict:
    stem, mute, future = _first_group_stems(inf)
    fut = [future + e for e in ("ai", "as", "a", "ons", "ez", "ont")]
    cond = [future + e for e in ("ais", "ais", "ait", "ions", "iez", "aient")]
    return {
        "ipre": [mute + "e", mute + "es", mute + "e", _soft(stem, "ons"), stem + "ez", mute + "ent"],
        "iimp": [_soft(stem, e) for e in ("ais", "ais", "ait", "ions", "iez", "aient")],
        "ipsi": [_soft(stem, e) for e in ("ai", "as", "a", "âmes", "âtes")] + [stem + "èrent"],
        "ifut": fut,
        "cond": cond,
        "spre": [mute + "e", mute + "es", mute + "e", stem + "ions", stem + "iez", mute + "ent"],
        "impe": [mute + "e", _soft(stem, "ons"), stem + "ez"],
        "ppre": [_soft(stem, "ant")],
        "ppas": _participle(stem + "é"),
    }


def _second_group(inf: str) -> dict:
    s = inf[:-2]
    return {
        "ipre": [s + e for e in ("is", "is", "it", "issons", "issez", "issent")],
        "iimp": [s + "iss" + e for e in ("ais", "ais", "ait", "ions", "iez", "aient")],
        "ipsi": [s + e for e in ("is", "is", "it", "îmes", "îtes", "irent")],
        "ifut": [inf + e for e in ("ai", "as", "a", "ons", "ez", "ont")],
        "cond": [inf + e for e in ("ais", "ais", "ait", "ions", "iez", "aient")],
        "spre": [s + "iss" + e for e in ("e", "es", "e", "ions", "iez", "ent")],
        "impe": [s + "is", s + "issons", s + "issez"],
        "ppre": [s + "issant"],
        "ppas": _participle(s + "i"),
    }


def _participle(masculine: str, invariable: bool = False) -> list[str]:
    if invariable:
        return [masculine]
    if masculine.endswith("û"):  # dû, mû: only the masculine singular has the accent
        base = masculine[:-1] + "u"
        return [masculine, base + "e", base + "s", base + "es"]
    plural = masculine if masculine.endswith(("s", "x")) else masculine + "s"
    return [masculine, masculine + "e", plural, masculine + "es"]


# --- the third group ---------------------------------------------------------------------------
#
# A model: present (six forms), passé simple (stem and vowel, or six forms), future stem, past
# participle; optionally the imperfect stem (default: the nous form less -ons), the subjunctive
# (default: the ils stem for je/tu/il/ils, the imperfect stem for nous/vous), the imperative and the
# present participle. Prefixed verbs take their base's model with the prefix added.

_PS = {
    "a": ("ai", "as", "a", "âmes", "âtes", "èrent"),
    "i": ("is", "is", "it", "îmes", "îtes", "irent"),
    "u": ("us", "us", "ut", "ûmes", "ûtes", "urent"),
    "in": ("ins", "ins", "int", "înmes", "întes", "inrent"),
}

_MODELS: dict[str, dict] = {
    "être": dict(pres="suis es est sommes êtes sont", imp="ét", ps=("f", "u"), fut="ser", pp="été",
                 subj="sois sois soit soyons soyez soient", impe="sois soyons soyez", ppre="étant",
                 pp_invariable=True),
    "avoir": dict(pres="ai as a avons avez ont", ps=("e", "u"), fut="aur", pp="eu",
                  subj="aie aies ait ayons ayez aient", impe="aie ayons ayez", ppre="ayant"),
    "aller": dict(pres="vais vas va allons allez vont", ps=("all", "a"), fut="ir", pp="allé",
                  subj="aille ailles aille allions alliez aillent", impe="va allons allez"),
    "faire": dict(pres="fais fais fait faisons faites font", ps=("f", "i"), fut="fer", pp="fait",
                  subj="fasse fasses fasse fassions fassiez fassent"),
    "dire": dict(pres="dis dis dit disons dites disent", ps=("d", "i"), fut="dir", pp="dit"),
    "interdire": dict(pres="interdis interdis interdit interdisons interdisez interdisent",
                      ps=("interd", "i"), fut="interdir", pp="interdit"),
    "pouvoir": dict(pres="peux peux peut pouvons pouvez peuvent", ps=("p", "u"), fut="pourr", pp="pu",
                    subj="puisse puisses puisse puissions puissiez puissent", impe="", pp_invariable=True),
    "vouloir": dict(pres="veux veux veut voulons voulez veulent", ps=("voul", "u"), fut="voudr",
                    pp="voulu", subj="veuille veuilles veuille voulions vouliez veuillent",
                    impe="veuille veuillons veuillez"),
    "savoir": dict(pres="sais sais sait savons savez savent", ps=("s", "u"), fut="saur", pp="su",
                   subj="sache saches sache sachions sachiez sachent", impe="sache sachons sachez",
                   ppre="sachant"),
    "devoir": dict(pres="dois dois doit devons devez doivent", ps=("d", "u"), fut="devr", pp="dû",
                   impe=""),
    "voir": dict(pres="vois vois voit voyons voyez voient", ps=("v", "i"), fut="verr", pp="vu"),
    "prévoir": dict(pres="prévois prévois prévoit prévoyons prévoyez prévoient", ps=("prév", "i"),
                    fut="prévoir", pp="prévu"),
    "recevoir": dict(pres="reçois reçois reçoit recevons recevez reçoivent", ps=("reç", "u"),
                     fut="recevr", pp="reçu"),
    "apercevoir": dict(pres="aperçois aperçois aperçoit apercevons apercevez aperçoivent",
                       ps=("aperç", "u"), fut="apercevr", pp="aperçu"),
    "décevoir": dict(pres="déçois déçois déçoit décevons décevez déçoivent", ps=("déç", "u"),
                     fut="décevr", pp="déçu"),
    "concevoir": dict(pres="conçois conçois conçoit concevons concevez conçoivent", ps=("conç", "u"),
                      fut="concevr", pp="conçu"),
    "falloir": dict(pres="- - faut - - -", imp="fall", ps=("fall", "u"), fut="faudr", pp="fallu",
                    subj="- - faille - - -", impe="", ppre="", pp_invariable=True, only="3sg"),
    "pleuvoir": dict(pres="- - pleut - - -", imp="pleuv", ps=("pl", "u"), fut="pleuvr", pp="plu",
                     subj="- - pleuve - - -", impe="", pp_invariable=True, only="3sg"),
    "valoir": dict(pres="vaux vaux vaut valons valez valent", ps=("val", "u"), fut="vaudr", pp="valu",
                   subj="vaille vailles vaille valions valiez vaillent", impe=""),
    "asseoir": dict(pres="assieds assieds assied asseyons asseyez asseyent", ps=("ass", "i"),
                    fut="assiér", pp="assis"),
    "mouvoir": dict(pres="meus meus meut mouvons mouvez meuvent", ps=("m", "u"), fut="mouvr", pp="mû"),
    "émouvoir": dict(pres="émeus émeus émeut émouvons émouvez émeuvent", ps=("ém", "u"),
                     fut="émouvr", pp="ému"),
    "venir": dict(pres="viens viens vient venons venez viennent", ps=("v", "in"), fut="viendr",
                  pp="venu"),
    "tenir": dict(pres="tiens tiens tient tenons tenez tiennent", ps=("t", "in"), fut="tiendr",
                  pp="tenu"),
    "partir": dict(pres="pars pars part partons partez partent", ps=("part", "i"), fut="partir",
                   pp="parti"),
    "sortir": dict(pres="sors sors sort sortons sortez sortent", ps=("sort", "i"), fut="sortir",
                   pp="sorti"),
    "sentir": dict(pres="sens sens sent sentons sentez sentent", ps=("sent", "i"), fut="sentir",
                   pp="senti"),
    "mentir": dict(pres="mens mens ment mentons mentez mentent", ps=("ment", "i"), fut="mentir",
                   pp="menti", pp_invariable=True),
    "servir": dict(pres="sers sers sert servons servez servent", ps=("serv", "i"), fut="servir",
                   pp="servi"),
    "dormir": dict(pres="dors dors dort dormons dormez dorment", ps=("dorm", "i"), fut="dormir",
                   pp="dormi"),
    "courir": dict(pres="cours cours court courons courez courent", ps=("cour", "u"), fut="courr",
                   pp="couru"),
    "mourir": dict(pres="meurs meurs meurt mourons mourez meurent", ps=("mour", "u"), fut="mourr",
                   pp="mort"),
    "ouvrir": dict(pres="ouvre ouvres ouvre ouvrons ouvrez ouvrent", ps=("ouvr", "i"), fut="ouvrir",
                   pp="ouvert"),
    "offrir": dict(pres="offre offres offre offrons offrez offrent", ps=("offr", "i"), fut="offrir",
                   pp="offert"),
    "souffrir": dict(pres="souffre souffres souffre souffrons souffrez souffrent", ps=("souffr", "i"),
                     fut="souffrir", pp="souffert"),
    "couvrir": dict(pres="couvre couvres couvre couvrons couvrez couvrent", ps=("couvr", "i"),
                    fut="couvrir", pp="couvert"),
    "cueillir": dict(pres="cueille cueilles cueille cueillons cueillez cueillent", ps=("cueill", "i"),
                     fut="cueiller", pp="cueilli"),
    "fuir": dict(pres="fuis fuis fuit fuyons fuyez fuient", ps=("fu", "i"), fut="fuir", pp="fui"),
    "acquérir": dict(pres="acquiers acquiers acquiert acquérons acquérez acquièrent", ps=("acqu", "i"),
                     fut="acquerr", pp="acquis", subj="acquière acquières acquière acquérions acquériez acquièrent"),
    "prendre": dict(pres="prends prends prend prenons prenez prennent", ps=("pr", "i"), fut="prendr",
                    pp="pris"),
    "mettre": dict(pres="mets mets met mettons mettez mettent", ps=("m", "i"), fut="mettr", pp="mis"),
    "battre": dict(pres="bats bats bat battons battez battent", ps=("batt", "i"), fut="battr",
                   pp="battu"),
    "connaître": dict(pres="connais connais connaît connaissons connaissez connaissent", ps=("conn", "u"),
                      fut="connaîtr", pp="connu"),
    "paraître": dict(pres="parais parais paraît paraissons paraissez paraissent", ps=("par", "u"),
                     fut="paraîtr", pp="paru"),
    "naître": dict(pres="nais nais naît naissons naissez naissent", ps=("naqu", "i"), fut="naîtr",
                   pp="né"),
    "croire": dict(pres="crois crois croit croyons croyez croient", ps=("cr", "u"), fut="croir",
                   pp="cru"),
    "boire": dict(pres="bois bois boit buvons buvez boivent", ps=("b", "u"), fut="boir", pp="bu"),
    "lire": dict(pres="lis lis lit lisons lisez lisent", ps=("l", "u"), fut="lir", pp="lu"),
    "élire": dict(pres="élis élis élit élisons élisez élisent", ps=("él", "u"), fut="élir", pp="élu"),
    "écrire": dict(pres="écris écris écrit écrivons écrivez écrivent", ps=("écriv", "i"), fut="écrir",
                   pp="écrit"),
    "conduire": dict(pres="conduis conduis conduit conduisons conduisez conduisent", ps=("conduis", "i"),
                     fut="conduir", pp="conduit"),
    "nuire": dict(pres="nuis nuis nuit nuisons nuisez nuisent", ps=("nuis", "i"), fut="nuir", pp="nui",
                  pp_invariable=True),
    "plaire": dict(pres="plais plais plaît plaisons plaisez plaisent", ps=("pl", "u"), fut="plair",
                   pp="plu", pp_invariable=True),
    "taire": dict(pres="tais tais tait taisons taisez taisent", ps=("t", "u"), fut="tair", pp="tu"),
    "rire": dict(pres="ris ris rit rions riez rient", imp="ri", ps=("r", "i"), fut="rir", pp="ri",
                 pp_invariable=True),
    "suivre": dict(pres="suis suis suit suivons suivez suivent", ps=("suiv", "i"), fut="suivr",
                   pp="suivi"),
    "vivre": dict(pres="vis vis vit vivons vivez vivent", ps=("véc", "u"), fut="vivr", pp="vécu"),
    "rompre": dict(pres="romps romps rompt rompons rompez rompent", ps=("romp", "i"), fut="rompr",
                   pp="rompu"),
    "vaincre": dict(pres="vaincs vaincs vainc vainquons vainquez vainquent", ps=("vainqu", "i"),
                    fut="vaincr", pp="vaincu"),
    "craindre": dict(pres="crains crains craint craignons craignez craignent", ps=("craign", "i"),
                     fut="craindr", pp="craint"),
    "peindre": dict(pres="peins peins peint peignons peignez peignent", ps=("peign", "i"),
                    fut="peindr", pp="peint"),
    "joindre": dict(pres="joins joins joint joignons joignez joignent", ps=("joign", "i"),
                    fut="joindr", pp="joint"),
    "résoudre": dict(pres="résous résous résout résolvons résolvez résolvent", ps=("résol", "u"),
                     fut="résoudr", pp="résolu"),
    "coudre": dict(pres="couds couds coud cousons cousez cousent", ps=("cous", "i"), fut="coudr",
                   pp="cousu"),
    "conclure": dict(pres="conclus conclus conclut concluons concluez concluent", ps=("concl", "u"),
                     fut="conclur", pp="conclu"),
    "inclure": dict(pres="inclus inclus inclut incluons incluez incluent", ps=("incl", "u"),
                    fut="inclur", pp="inclus"),
    "suffire": dict(pres="suffis suffis suffit suffisons suffisez suffisent", ps=("suff", "i"),
                    fut="suffir", pp="suffi", pp_invariable=True),
    "croître": dict(pres="croîs croîs croît croissons croissez croissent", ps=("cr", "û"),
                    fut="croîtr", pp="crû"),
    "vêtir": dict(pres="vêts vêts vêt vêtons vêtez vêtent", ps=("vêt", "i"), fut="vêtir", pp="vêtu"),
    "bouillir": dict(pres="bous bous bout bouillons bouillez bouillent", ps=("bouill", "i"),
                     fut="bouillir", pp="bouilli"),
    # the regular -re verbs: attendre, rendre, perdre, répondre …
    "rendre": dict(pres="rends rends rend rendons rendez rendent", ps=("rend", "i"), fut="rendr",
                   pp="rendu"),
}

# Verbs conjugated on another verb's model: verb -> base (revenir on venir, plaindre on craindre).
_PREFIXED = {
    "devenir": "venir", "revenir": "venir", "prévenir": "venir", "parvenir": "venir",
    "intervenir": "venir", "convenir": "venir", "souvenir": "venir", "survenir": "venir",
    "provenir": "venir", "redevenir": "venir", "obtenir": "tenir", "retenir": "tenir",
    "contenir": "tenir", "maintenir": "tenir", "appartenir": "tenir", "soutenir": "tenir",
    "entretenir": "tenir", "détenir": "tenir", "apprendre": "prendre", "comprendre": "prendre",
    "surprendre": "prendre", "reprendre": "prendre", "entreprendre": "prendre",
    "permettre": "mettre", "promettre": "mettre", "admettre": "mettre", "remettre": "mettre",
    "soumettre": "mettre", "commettre": "mettre", "transmettre": "mettre", "repartir": "partir",
    "ressentir": "sentir", "consentir": "sentir", "endormir": "dormir", "refaire": "faire",
    "défaire": "faire", "satisfaire": "faire", "redire": "dire", "contredire": "interdire",
    "prédire": "interdire", "revoir": "voir", "parcourir": "courir", "secourir": "courir",
    "accourir": "courir", "recourir": "courir", "découvrir": "couvrir", "recouvrir": "couvrir",
    "rouvrir": "ouvrir", "accueillir": "cueillir", "recueillir": "cueillir", "enfuir": "fuir",
    "conquérir": "acquérir", "reconnaître": "connaître", "apparaître": "paraître",
    "disparaître": "paraître", "comparaître": "paraître", "relire": "lire", "décrire": "écrire",
    "inscrire": "écrire", "prescrire": "écrire", "souscrire": "écrire", "construire": "conduire",
    "détruire": "conduire", "produire": "conduire", "réduire": "conduire", "traduire": "conduire",
    "introduire": "conduire", "séduire": "conduire", "cuire": "conduire", "reproduire": "conduire",
    "instruire": "conduire", "déduire": "conduire", "luire": "nuire", "sourire": "rire",
    "poursuivre": "suivre", "survivre": "vivre", "revivre": "vivre", "combattre": "battre",
    "abattre": "battre", "débattre": "battre", "interrompre": "rompre", "corrompre": "rompre",
    "convaincre": "vaincre", "plaindre": "craindre", "contraindre": "craindre",
    "éteindre": "peindre", "atteindre": "peindre", "teindre": "peindre", "feindre": "peindre",
    "restreindre": "peindre", "rejoindre": "joindre", "exclure": "conclure", "déplaire": "plaire",
    "desservir": "servir", "ressortir": "sortir", "renaître": "naître",
    "entrouvrir": "ouvrir", "revêtir": "vêtir",
    "découdre": "coudre", "démentir": "mentir", "rasseoir": "asseoir",
}

# Regular -dre, -pre verbs conjugated like rendre.
_LIKE_RENDRE_ENDINGS = ("endre", "andre", "ondre", "erdre", "ordre")


def _model_for(inf: str) -> tuple[dict, str] | None:
    """(model, base infinitive) of a third-group verb, None when no model covers it."""
    if inf in _MODELS:
        return _MODELS[inf], inf
    base = _PREFIXED.get(inf)
    if base is None and inf.endswith(_LIKE_RENDRE_ENDINGS) and not inf.endswith("prendre"):
        base = "rendre"
    return None if base is None else (_MODELS[base], base)


def _retarget(form: str, base: str, inf: str) -> str:
    """A form of the base verb made a form of the verb: the heads before their common ending
    swapped (venir/revenir, rendre/attendre, craindre/plaindre)."""
    if form in ("-", "") or base == inf:
        return form
    k = 0
    while k < min(len(base), len(inf)) and base[-1 - k] == inf[-1 - k]:
        k += 1
    base_head, head = base[: len(base) - k], inf[: len(inf) - k]
    if not form.startswith(base_head):
        raise ValueError(f"{inf}: {form} does not begin like {base}")
    return head + form[len(base_head):]


def _third_group(inf: str) -> dict | None:
    found = _model_for(inf)
    if found is None:
        return None
    model, base = found
    pres = model["pres"].split()
    nous = pres[3]
    imp_stem = model.get("imp", nous[:-3] if nous != "-" else "")
    ps_stem, vowel = model["ps"]
    if vowel == "û":  # croître: crûs, crût, crûmes …
        ps = [ps_stem + e for e in ("ûs", "ûs", "ût", "ûmes", "ûtes", "ûrent")]
    else:
        ps = [ps_stem + e for e in _PS[vowel]]
    fut = model["fut"]
    if "subj" in model:
        subj = model["subj"].split()
    else:
        ils = pres[5]
        stem = ils[:-3]
        subj = [stem + "e", stem + "es", stem + "e", imp_stem + "ions", imp_stem + "iez", stem + "ent"]
    if "impe" in model:
        impe = model["impe"].split()
    else:
        impe = [pres[1] if not pres[0].endswith("e") else pres[0], pres[3], pres[4]]
    ppre = model.get("ppre", imp_stem + "ant" if imp_stem else "")
    forms = {
        "ipre": pres,
        "iimp": [imp_stem + e for e in ("ais", "ais", "ait", "ions", "iez", "aient")],
        "ipsi": ps,
        "ifut": [fut + e for e in ("ai", "as", "a", "ons", "ez", "ont")],
        "cond": [fut + e for e in ("ais", "ais", "ait", "ions", "iez", "aient")],
        "spre": subj,
        "impe": impe,
        "ppre": [ppre] if ppre else [],
        "ppas": _participle(model["pp"], model.get("pp_invariable", False)),
    }
    only = model.get("only")
    if only:
        k = PERSONS.index(only)
        for tense in ("iimp", "ipsi", "ifut", "cond"):
            forms[tense] = ["-"] * k + [forms[tense][k]] + ["-"] * (5 - k)
    return {t: [_retarget(f, base, inf) for f in fs] for t, fs in forms.items()}


# Intransitive verbs whose compound tenses take être: their past participle agrees (elle est venue).
ETRE_VERBS = {
    "aller", "venir", "arriver", "partir", "entrer", "sortir", "rester", "tomber", "naître", "mourir",
    "monter", "descendre", "passer", "retourner", "rentrer", "revenir", "devenir", "parvenir",
    "intervenir", "survenir", "apparaître", "décéder", "repartir", "redevenir", "ressortir", "accourir",
}
# Pronominal verbs whose participle never agrees (il s'est agi, ils se sont plu).
_INVARIABLE_PRONOMINAL = {"agir", "plaire", "complaire", "déplaire", "sourire", "rire", "succéder",
                          "nuire", "mentir", "parler", "ressembler", "suffire"}


def conjugate(infinitive: str, transitive: bool = True, pronominal: bool = False,
              impersonal: bool = False) -> list[tuple[str, str, str]] | None:
    """Every simple form of the verb as (form, tense, person), the infinitive excluded; None when
    the verb is of the third group and no model covers it. Persons of the imperative are 2sg, 1pl
    and 2pl; past participles carry 'mas sg' … 'fem pl'; the present participle an empty person.
    A participle agrees only where the verb can have an object, takes être or is pronominal; an
    impersonal verb (il neige) has its third person singular alone."""
    forms = _conjugate(infinitive)
    if forms is None:
        return None
    agrees = (transitive or infinitive in ETRE_VERBS
              or (pronominal and infinitive not in _INVARIABLE_PRONOMINAL))
    out = []
    for form, tense, person in forms:
        if tense == "ppas" and person != "mas sg" and not agrees:
            continue
        if impersonal and tense not in ("ppas", "ppre") and person != "3sg":
            continue
        out.append((form, tense, person))
    return out


def _conjugate(infinitive: str) -> list[tuple[str, str, str]] | None:
    g = group(infinitive)
    if g == 1 and infinitive != "aller":
        table = _first_group(infinitive)
    elif g == 2:
        table = _second_group(infinitive)
    else:
        table = _third_group(infinitive)
        if table is None:
            return None
    out = []
    for tense, forms in table.items():
        if tense == "impe":
            persons = IMPERATIVE
        elif tense == "ppas":
            persons = PAST_PARTICIPLE if len(forms) == 4 else ("mas sg",)
        elif tense == "ppre":
            persons = ("",)
        else:
            persons = PERSONS
        for form, person in zip(forms, persons):
            if form and form != "-":
                out.append((form, tense, person))
    return out


# --- plurals -----------------------------------------------------------------------------------

_PLURAL_EXCEPTIONS = {
    "œil": "yeux", "ciel": "cieux", "monsieur": "messieurs", "madame": "mesdames",
    "mademoiselle": "mesdemoiselles", "aïeul": "aïeux", "bonhomme": "bonshommes",
    "gentilhomme": "gentilshommes",
}
_AL_S = {"bal", "carnaval", "chacal", "festival", "récital", "régal", "cérémonial", "étal", "val"}
_AIL_AUX = {"travail": "travaux", "vitrail": "vitraux", "émail": "émaux", "corail": "coraux",
            "bail": "baux", "soupirail": "soupiraux", "vantail": "vantaux"}
_OU_X = {"bijou", "caillou", "chou", "genou", "hibou", "joujou", "pou"}
_EAU_S = {"pneu", "bleu", "landau", "sarrau", "émeu"}


def irregular_plural(noun: str) -> str | None:
    """The plural of a noun when it is not the noun with -s added (nor the noun itself)."""
    if " " in noun or "-" in noun:
        return None
    if noun in _PLURAL_EXCEPTIONS:
        return _PLURAL_EXCEPTIONS[noun]
    if noun in _AIL_AUX:
        return _AIL_AUX[noun]
    if noun.endswith("al") and noun not in _AL_S:
        return noun[:-2] + "aux"
    if noun.endswith(("eau", "au", "eu")) and noun not in _EAU_S:
        return noun + "x"
    if noun in _OU_X:
        return noun + "x"
    return None


# --- adjectives --------------------------------------------------------------------------------

_FEMININE_EXCEPTIONS = {
    "beau": "belle", "nouveau": "nouvelle", "vieux": "vieille", "fou": "folle", "mou": "molle",
    "doux": "douce", "faux": "fausse", "roux": "rousse", "frais": "fraîche", "gentil": "gentille",
    "bas": "basse", "gros": "grosse", "épais": "épaisse", "las": "lasse", "gras": "grasse",
    "nul": "nulle", "pareil": "pareille", "favori": "favorite", "malin": "maligne", "bénin": "bénigne",
    "aigu": "aiguë", "long": "longue", "blanc": "blanche", "franc": "franche", "sec": "sèche",
    "public": "publique", "grec": "grecque", "jaloux": "jalouse", "bref": "brève", "sot": "sotte",
    "complet": "complète", "incomplet": "incomplète", "inquiet": "inquiète", "secret": "secrète",
    "discret": "discrète", "concret": "concrète", "muet": "muette", "net": "nette", "violet": "violette",
    "fier": "fière", "cher": "chère", "amer": "amère", "tiers": "tierce", "frais": "fraîche",
    "turc": "turque", "caduc": "caduque",
}
_INVARIABLE_ADJECTIVES = {"bien", "chic", "marron", "orange", "super", "standard", "kaki"}
_AL_S_ADJECTIVES = {"banal", "bancal", "fatal", "final", "natal", "naval", "tonal", "causal"}
# Masculine forms used before a vowel: un bel homme, un nouvel an, un vieil ami.
_BEFORE_VOWEL = {"beau": "bel", "nouveau": "nouvel", "vieux": "vieil", "fou": "fol", "mou": "mol"}


def irregular_adjective_forms(adjective: str) -> list[tuple[str, str]]:
    """The forms of an adjective other than the adjective plus -e, -s or -es, as (form, 'mas sg' …
    'fem pl'): belle, belles, beaux, bel; heureuse; principaux; blanche. Adjectives ending in -e
    and regular ones give nothing."""
    if " " in adjective or "-" in adjective or adjective in _INVARIABLE_ADJECTIVES:
        return []
    forms = []
    feminine = _FEMININE_EXCEPTIONS.get(adjective)
    if feminine is None:
        for ending, replacement in (("eux", "euse"), ("if", "ive"), ("ier", "ière"), ("er", "ère"),
                                    ("ien", "ienne"), ("en", "enne"), ("on", "onne"), ("el", "elle"),
                                    ("et", "ette"), ("eil", "eille"), ("eur", "euse")):
            if adjective.endswith(ending):
                feminine = adjective[: len(adjective) - len(ending)] + replacement
                break
    # -eur adjectives of comparison take -e (meilleur, supérieur, extérieur …)
    if adjective.endswith("eur") and adjective.endswith(("ieur", "meilleur", "majeur", "mineur")):
        feminine = None
    if feminine:
        forms += [(feminine, "fem sg"), (feminine + "s", "fem pl")]
    plural = None
    if adjective.endswith("eau") or (adjective.endswith("al") and adjective not in _AL_S_ADJECTIVES):
        plural = irregular_plural(adjective)
    if adjective.endswith("eux") or adjective in ("vieux", "doux", "faux", "roux", "jaloux"):
        plural = None  # invariable in the masculine
    if adjective in _BEFORE_VOWEL:
        forms.append((_BEFORE_VOWEL[adjective], "mas sg"))
    if plural:
        forms.append((plural, "mas pl"))
    return forms
