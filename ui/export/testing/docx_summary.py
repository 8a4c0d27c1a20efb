"""Prints what a DOCX file holds, as JSON, read with python-docx (test helper)."""
import json
import sys

import docx
from docx.oxml.ns import qn


def twips(value):
    return None if value is None else int(value.twips) if hasattr(value, "twips") else int(value)


def paragraph(p):
    fmt = p.paragraph_format
    pPr = p._p.pPr
    spacing = pPr.find(qn("w:spacing")) if pPr is not None else None
    return {
        "style": p.style.style_id if p.style is not None else "",
        "alignment": None if p.alignment is None else str(p.alignment).split(".")[-1].split(" ")[0],
        "text": p.text,
        "pageBreakBefore": bool(fmt.page_break_before),
        "spaceBefore": None if spacing is None or spacing.get(qn("w:before")) is None else int(spacing.get(qn("w:before"))),
        "spaceAfter": None if spacing is None or spacing.get(qn("w:after")) is None else int(spacing.get(qn("w:after"))),
        "line": None if spacing is None or spacing.get(qn("w:line")) is None else int(spacing.get(qn("w:line"))),
        "breaks": len(p._p.findall(".//" + qn("w:br"))),
        "images": [
            p.part.related_parts[blip.get(qn("r:embed"))].content_type
            for blip in p._p.findall(".//" + qn("a:blip"))
        ],
    }


document = docx.Document(sys.argv[1])
section = document.sections[0]
sectPr = section._sectPr
body = document.element.body
print(json.dumps({
    "paragraphs": [paragraph(p) for p in document.paragraphs],
    "page": {
        "widthCm": round(section.page_width.cm, 2),
        "heightCm": round(section.page_height.cm, 2),
        "margins": [round(m.cm, 2) for m in (section.top_margin, section.bottom_margin, section.left_margin, section.right_margin)],
        "titlePage": sectPr.find(qn("w:titlePg")) is not None,
    },
    "footers": {
        "default": "" if section.footer.is_linked_to_previous else section.footer._element.xml,
        "first": "" if section.first_page_footer.is_linked_to_previous else section.first_page_footer._element.xml,
    },
    "pageBreaks": len([br for br in body.iter(qn("w:br")) if br.get(qn("w:type")) == "page"]),
    "imageParts": sorted(part.content_type for part in document.part.package.parts if part.content_type.startswith("image/")),
}))
