#!/usr/bin/env python3
"""How often toneless pinyin typed in the Chinese direction lands on the word's reverse entry.

    tests/e2e/pinyin_hit_rate.py [--all] [BUILD_DIR] [DEVICE...]

For each device folder, the everyday words below that are reverse headwords of that device (the
first 40 of them in the list's order, or all of them with --all) are typed headless, one after another, each on an empty
line in the Chinese direction; a word is a hit when the list's selected row is the word itself.
Prints each miss with what was selected instead, then the hit rate per device.
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

# Everyday words and their toneless pinyin, written for this measure (not taken from the table).
WORDS = [
    ("你好", "nihao"), ("谢谢", "xiexie"), ("中国", "zhongguo"), ("朋友", "pengyou"),
    ("学生", "xuesheng"), ("老师", "laoshi"), ("学校", "xuexiao"), ("医生", "yisheng"),
    ("医院", "yiyuan"), ("电话", "dianhua"), ("电脑", "diannao"), ("电视", "dianshi"),
    ("手机", "shouji"), ("飞机", "feiji"), ("火车", "huoche"), ("汽车", "qiche"),
    ("米饭", "mifan"), ("面包", "mianbao"), ("苹果", "pingguo"), ("水果", "shuiguo"),
    ("咖啡", "kafei"), ("牛奶", "niunai"), ("鸡蛋", "jidan"), ("衣服", "yifu"),
    ("妈妈", "mama"), ("爸爸", "baba"), ("哥哥", "gege"), ("姐姐", "jiejie"),
    ("孩子", "haizi"), ("城市", "chengshi"), ("国家", "guojia"), ("天气", "tianqi"),
    ("太阳", "taiyang"), ("时间", "shijian"), ("今天", "jintian"), ("明天", "mingtian"),
    ("工作", "gongzuo"), ("学习", "xuexi"), ("喜欢", "xihuan"), ("音乐", "yinyue"),
    ("电影", "dianying"), ("银行", "yinhang"), ("商店", "shangdian"), ("名字", "mingzi"),
    ("问题", "wenti"), ("眼睛", "yanjing"), ("早上", "zaoshang"), ("晚上", "wanshang"),
    ("漂亮", "piaoliang"), ("高兴", "gaoxing"), ("水", "shui"), ("茶", "cha"), ("猫", "mao"),
    ("狗", "gou"), ("书", "shu"), ("吃", "chi"), ("喝", "he"), ("看", "kan"), ("听", "ting"),
    ("说", "shuo"), ("走", "zou"), ("大", "da"), ("小", "xiao"), ("好", "hao"), ("红", "hong"),
    ("家", "jia"), ("钱", "qian"), ("爱", "ai"), ("女儿", "nver"), ("儿子", "erzi"),
    ("厨房", "chufang"), ("房子", "fangzi"), ("桌子", "zhuozi"), ("椅子", "yizi"),
    ("月亮", "yueliang"), ("星期", "xingqi"), ("昨天", "zuotian"), ("汉语", "hanyu"),
    ("英语", "yingyu"), ("语言", "yuyan"), ("快乐", "kuaile"), ("饭店", "fandian"),
    ("北京", "beijing"), ("上海", "shanghai"), ("鱼", "yu"), ("马", "ma"), ("鸟", "niao"),
    ("雪", "xue"), ("雨", "yu"), ("心", "xin"), ("手", "shou"), ("头", "tou"),
]
# Every fourth word of the measure is one of a single character, where homophones abound.
SINGLE = [w for w in WORDS if len(w[0]) == 1]
LONGER = [w for w in WORDS if len(w[0]) > 1]
WORDS = [w for group in zip(*[iter(LONGER)] * 3, SINGLE) for w in group] + \
    LONGER[3 * len(SINGLE):] + SINGLE[len(LONGER) // 3:]
PER_DEVICE = 40
DEVICES = ["english", "french", "japanese", "korean", "russian"]


def headwords(tool: Path, folder: Path) -> set[str]:
    dump = subprocess.run([str(tool), "dump", "--tsv", str(folder / "CnLexivant.dic"),
                           "--encoding", "gbk"], capture_output=True, check=True).stdout
    return {line.split(b"\t", 1)[0].decode("utf-8", "replace") for line in dump.splitlines()}


def measure(build: Path, device: str, limit: int) -> tuple[int, int]:
    folder = build / "device" / device
    present = headwords(build / "bin" / "lexivant-dict", folder)
    words = [w for w in WORDS if w[0] in present][:limit]
    with tempfile.TemporaryDirectory() as scratch:
        lines = ["tap 10 37"]  # the direction button: Chinese is typed
        for i, (_, pinyin) in enumerate(words):
            lines += [f"type {pinyin}", f"state {scratch}/{i}.json", "key Escape"]
        lines.append("quit")
        subprocess.run([str(build / "bin" / "lexivant"), "--headless", "--device", str(folder),
                        "--script", "-"], input="\n".join(lines) + "\n", text=True, check=True)
        hits = 0
        for i, (word, pinyin) in enumerate(words):
            state = json.loads(Path(f"{scratch}/{i}.json").read_text())
            rows, selected = state["list"]["rows"], state["list"]["selected"]
            shown = bytes.fromhex(rows[selected]["headword"]).decode("gbk") if selected >= 0 else ""
            if shown == word:
                hits += 1
            else:
                line = bytes.fromhex(state["input"]["text"]).decode("utf-16-be")
                print(f"  {device}: {pinyin} -> line {line}, selected {shown} (wanted {word})")
    return hits, len(words)


def main() -> int:
    args = sys.argv[1:]
    limit = PER_DEVICE
    if args and args[0] == "--all":
        limit = len(WORDS)
        args = args[1:]
    build = Path(args[0]) if args else Path("build")
    devices = args[1:] or DEVICES
    for device in devices:
        hits, total = measure(build, device, limit)
        print(f"{device}: {hits}/{total} = {100.0 * hits / max(total, 1):.1f}%")
    return 0


if __name__ == "__main__":
    sys.exit(main())
