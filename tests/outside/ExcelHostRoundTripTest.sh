#!/usr/bin/env bash
# Has the spreadsheet host save a template that another spreadsheet program
# made, unchanged and filled (the round-trip tests of outside_tests), then
# compares the saved files' XML trees with the template's, read by
# python's own parser: unchanged, they are equal (the order of attributes
# and the white space between elements aside); filled, they differ only in
# the cells the fill wrote, the text boxes that held tags and the picture it
# added.
#   ExcelHostRoundTripTest.sh EMULATOR TEST_PROGRAM TEMPLATE FOLDER
set -uo pipefail
emulator=$1 program=$2 template=$3 folder=$4
mkdir -p "$folder"
rm -f "$folder/unchanged.fods" "$folder/filled.fods" "$folder/touched.txt"
failed=0
EXCELHOST_SAVE_DIR=$folder "$emulator" "$program" --gtest_filter='ExcelHostRoundTrip.*' ||
  { echo "FAIL the host's side of the round trip"; failed=1; }
python3 - "$template" "$folder" <<'PYTHON' || failed=1
import copy
import sys
import xml.etree.ElementTree as ET

template, folder = sys.argv[1], sys.argv[2]
SPACES = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "calcext": "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0",
}


def q(name):
    prefix, local = name.split(":")
    return "{%s}%s" % (SPACES[prefix], local)


def local(tag):
    return tag.split("}")[-1]


failures = []


def check(ok, what, detail=""):
    print(("ok   " if ok else "FAIL ") + what + ("" if ok or not detail else ": " + detail))
    if not ok:
        failures.append(what)


# An element as a comparable value: its name, its attributes in any order,
# its children and its text; white space between elements counts only
# inside paragraphs.
PARAGRAPHS = {q("text:p"), q("text:h")}


def canon(e, in_text=False):
    in_text = in_text or e.tag in PARAGRAPHS
    content = []

    def add(text):
        if text and (in_text or text.strip()):
            content.append(text)

    add(e.text)
    for child in e:
        content.append(canon(child, in_text))
        add(child.tail)
    return (e.tag, tuple(sorted(e.attrib.items())), tuple(content))


def difference(a, b, path=""):
    if a == b:
        return None
    if isinstance(a, str) or isinstance(b, str):
        return "%s: %r, then %r" % (path, a, b)
    if a[0] != b[0]:
        return "%s: <%s>, then <%s>" % (path, local(a[0]), local(b[0]))
    here = "%s/%s" % (path, local(a[0]))
    if a[1] != b[1]:
        return "%s: attributes %s, then %s" % (here, dict(a[1]), dict(b[1]))
    for i, (x, y) in enumerate(zip(a[2], b[2])):
        found = difference(x, y, "%s[%d]" % (here, i))
        if found:
            return found
    return "%s: %d children, then %d" % (here, len(a[2]), len(b[2]))


ROWS_REPEATED, COLUMNS_REPEATED = q("table:number-rows-repeated"), q("table:number-columns-repeated")
ROW_HOLDERS = {q("table:table-header-rows"), q("table:table-rows"), q("table:table-row-group")}
CELLS = {q("table:table-cell"), q("table:covered-table-cell")}
CONTENT = {q(n) for n in ("office:value", "office:value-type", "calcext:value-type", "office:string-value",
                          "office:date-value", "office:time-value", "office:boolean-value", "office:currency",
                          "table:formula")}
BLANK = (q("table:table-cell"), (), ())


def runs(elements):
    """(first, end, element) of repeated elements, from 1."""
    out, first = [], 1
    for count, element in elements:
        out.append((first, first + count, element))
        first += count
    return out


def row_runs(parent, holders=()):
    """(count, (row, the holders it is in)) of a table's rows, in order."""
    rows = []
    for child in parent:
        if child.tag == q("table:table-row"):
            rows.append((int(child.get(ROWS_REPEATED, "1")), (child, holders)))
        elif child.tag in ROW_HOLDERS:
            rows.extend(row_runs(child, holders + ((child.tag, tuple(sorted(child.attrib.items()))),)))
    return rows


def cell_runs(row):
    return runs([(int(c.get(COLUMNS_REPEATED, "1")), c) for c in row if c.tag in CELLS])


def at(run_list, place):
    for first, end, element in run_list:
        if first <= place < end:
            return element
    return None


def without(value, attributes, drop_paragraphs=False):
    tag, attrs, content = value
    kept = tuple(c for c in content if not (drop_paragraphs and not isinstance(c, str) and c[0] in PARAGRAPHS))
    return (tag, tuple(a for a in attrs if a[0] not in attributes), kept)


def a1(address):
    letters = "".join(c for c in address if c.isalpha())
    column = 0
    for c in letters:
        column = column * 26 + ord(c.upper()) - ord("A") + 1
    return int(address[len(letters):]), column


def compare_cells(original, filled, touched):
    """Every cell and row alike, but for the content of the touched cells."""
    o_rows, f_rows = runs(row_runs(original)), runs(row_runs(filled))
    bounds = {1}
    for first, end, _ in o_rows + f_rows:
        bounds |= {first, end}
    for row, _ in touched:
        bounds |= {row, row + 1}
    bounds = sorted(bounds)
    problems = []
    for row, next_row in zip(bounds, bounds[1:]):
        o, f = at(o_rows, row), at(f_rows, row)
        o_row, o_holders = o if o else (None, ())
        f_row, f_holders = f if f else (None, ())
        o_attrs = {} if o_row is None else {k: v for k, v in o_row.attrib.items() if k != ROWS_REPEATED}
        f_attrs = {} if f_row is None else {k: v for k, v in f_row.attrib.items() if k != ROWS_REPEATED}
        if o_attrs != f_attrs or o_holders != f_holders:
            problems.append("row %d: %s in %s, then %s in %s" % (row, o_attrs, o_holders, f_attrs, f_holders))
            continue
        o_cells = cell_runs(o_row) if o_row is not None else []
        f_cells = cell_runs(f_row) if f_row is not None else []
        columns = {1}
        for first, end, _ in o_cells + f_cells:
            columns |= {first, end}
        columns |= {c for r, c in touched if r == row} | {c + 1 for r, c in touched if r == row}
        for column in sorted(columns)[:-1]:
            oc, fc = at(o_cells, column), at(f_cells, column)
            oc = without(canon(oc), {COLUMNS_REPEATED}) if oc is not None else BLANK
            fc = without(canon(fc), {COLUMNS_REPEATED}) if fc is not None else BLANK
            if (row, column) in touched:
                oc, fc = without(oc, CONTENT, True), without(fc, CONTENT, True)
            if oc != fc:
                problems.append("cell at row %d, column %d: %s" % (row, column, difference(oc, fc)))
    return problems


def frames(table):
    shapes = table.find(q("table:shapes"))
    return [] if shapes is None else [f for f in shapes if f.tag == q("draw:frame")]


def box_text(frame):
    box = frame.find(q("draw:text-box"))
    return "" if box is None else "".join(box.itertext())


def markup(paragraph):
    text = paragraph.text or ""
    for child in paragraph:
        text += "<%s%s/>" % (local(child.tag), "".join(' %s="%s"' % (local(k), v) for k, v in sorted(child.attrib.items())))
        text += child.tail or ""
    return text


def parse(name):
    try:
        return ET.parse(folder + "/" + name).getroot()
    except (OSError, ET.ParseError) as error:
        check(False, "the host saved " + name, str(error))
        print("%d failure(s)" % len(failures))
        sys.exit(1)


def tables(root):
    return root.findall(".//" + q("table:table"))


original = ET.parse(template).getroot()

# Saved unchanged: every element and attribute as it was.
unchanged = parse("unchanged.fods")
found = difference(canon(original), canon(unchanged))
check(found is None, "saved unchanged, the template comes back whole", found or "")

# Filled: what the fill did not touch is as it was.
filled = parse("filled.fods")
touched = {a1(line.strip()) for line in open(folder + "/touched.txt") if line.strip()}
o_table, f_table = tables(original)[0], tables(filled)[0]
problems = compare_cells(o_table, f_table, touched)
check(not problems, "filled, the cells the fill did not write are as they were, and the written ones keep their style",
      "; ".join(problems[:5]))

o_frames = {f.get(q("draw:name")): f for f in frames(o_table)}
f_frames = {f.get(q("draw:name")): f for f in frames(f_table)}
added = [f for name, f in f_frames.items() if name not in o_frames]
for name, frame in o_frames.items():
    if "[[" in box_text(frame):
        continue
    check(name in f_frames and canon(frame) == canon(f_frames[name]), "shape %s without tags kept" % name)
check("Logo" not in f_frames, "the logo's box is gone")
check(len(added) == 1 and added[0].find(q("draw:image")) is not None, "one picture added")
address = f_frames.get("Address")
check(address is not None and address.attrib == o_frames["Address"].attrib,
      "the address box keeps its place, size and style")
if address is not None:
    paragraphs = [markup(p) for p in address.find(q("draw:text-box")) if p.tag == q("text:p")]
    expected = ["To: <s/>Ann Lovelace<line-break/>High Street", "Ref:<tab/>42"]
    check(paragraphs == expected, "the address box's spaces, soft line break and tab are the format's",
          "%s, expected %s" % (paragraphs, expected))

# The rest of the file: all as it was, but for the graphic styles the host
# gives pictures (with a line and without).


def rest(root, extra_styles=()):
    root = copy.deepcopy(root)
    for table in tables(root):
        for child in list(table):
            if child.tag in ROW_HOLDERS or child.tag in (q("table:table-row"), q("table:shapes")):
                table.remove(child)
    styles = root.find(q("office:automatic-styles"))
    for style in list(styles if styles is not None else []):
        if style.get(q("style:name")) in extra_styles:
            styles.remove(style)
    return canon(root)


o_styles = {s.get(q("style:name")) for s in original.find(q("office:automatic-styles"))}
picture_styles = {s.get(q("style:name")) for s in filled.find(q("office:automatic-styles"))
                  if s.get(q("style:family")) == "graphic"} - o_styles
check({f.get(q("draw:style-name")) for f in added} <= picture_styles, "the picture has a style of its own")
found = difference(rest(original), rest(filled, picture_styles))
check(found is None, "filled, everything outside the cells and shapes is as it was", found or "")

# The answers, as the host writes them.
def cell(table, address):
    row, column = a1(address)
    r = at(runs(row_runs(table)), row)
    return None if r is None else at(cell_runs(r[0]), column)


for address, kind, value, shown in (("C8", "float", "3", "3"), ("D8", "float", "1250", "1,250.00"),
                                    ("B3", "string", None, "2026-0142"), ("B5", "string", None, "Babbage & Sons")):
    c = cell(f_table, address)
    got = None if c is None else (c.get(q("office:value-type")), c.get(q("office:value")),
                                  "".join(c.find(q("text:p")).itertext()))
    check(got == (kind, value, shown), "%s holds %s %s shown as %s" % (address, kind, value, shown), str(got))

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
PYTHON
exit $failed
