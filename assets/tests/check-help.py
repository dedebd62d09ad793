#!/usr/bin/env python3
"""Checks the game's help files: check-help.py RUSSIAN.html ENGLISH.html

Each file must be well-formed UTF-8 HTML in its own language (every element
closed in order, one title, unique ids), every link must lead somewhere (an
anchor to an id of the same file, a file beside it), and the table of contents
must list every section in order. The English file must have the Russian
file's structure (the same sections, paragraphs, lists, tables, rows and cells
in the same order), so that nothing is left out of it, and any Cyrillic in it
must sit inside an element marked lang="ru": the data that stays Russian.
Prints one line per fault and exits 1 when there is any.
"""

import html.parser
import os
import re
import sys

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
        "source", "track", "wbr"}
# The elements that make the page's structure; inline formatting (b, code,
# kbd, span) may differ between the languages.
STRUCTURE = {"html", "head", "title", "body", "nav", "h1", "h2", "h3", "p", "ul", "ol",
             "li", "table", "tr", "th", "td", "a"}
CYRILLIC = re.compile("[\u0400-\u04ff]+")


class Page(html.parser.HTMLParser):
    def __init__(self, name):
        super().__init__(convert_charrefs=True)
        self.name = name
        self.faults = []
        self.open = []  # (tag, lang, line)
        self.ids = {}
        self.hrefs = []  # (href, line)
        self.skeleton = []
        self.sections = []  # ids of h2, in order
        self.contents = []  # anchors of the nav, in order
        self.cyrillic = []  # (text, lang in force, line)
        self.titles = []
        self.lang = None
        self.doctype = False
        self.charset = False

    def fault(self, text):
        self.faults.append(f"{self.name}:{self.getpos()[0]}: {text}")

    def lang_in_force(self):
        for _, lang, _ in reversed(self.open):
            if lang is not None:
                return lang
        return None

    def handle_decl(self, decl):
        if decl.lower() == "doctype html":
            self.doctype = True

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        line = self.getpos()[0]
        if tag == "html":
            self.lang = a.get("lang")
        if tag == "meta" and a.get("charset", "").lower() == "utf-8":
            self.charset = True
        if "id" in a:
            if a["id"] in self.ids:
                self.fault(f'id "{a["id"]}" used again (first on line {self.ids[a["id"]]})')
            self.ids[a["id"]] = line
        if tag == "a":
            if "href" not in a:
                self.fault("a link without href")
            else:
                self.hrefs.append((a["href"], line))
                if any(t == "nav" for t, _, _ in self.open):
                    self.contents.append(a["href"])
        if tag == "h2":
            self.sections.append("#" + a.get("id", ""))
        if tag in STRUCTURE:
            shape = [tag] + [f"{k}={a[k]}" for k in ("id", "href", "colspan", "rowspan", "class")
                             if k in a and not (tag == "html" and k == "lang")]
            self.skeleton.append((" ".join(shape), line))
        if tag not in VOID:
            self.open.append((tag, a.get("lang"), line))

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID:
            self.fault(f"<{tag}/> is no void element")
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.open.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            self.fault(f"</{tag}> closes a void element")
            return
        if not self.open:
            self.fault(f"</{tag}> closes nothing")
            return
        top, _, line = self.open[-1]
        if top != tag:
            self.fault(f"</{tag}> closes <{top}> of line {line}")
            if any(t == tag for t, _, _ in self.open):
                while self.open and self.open[-1][0] != tag:
                    self.open.pop()
                self.open.pop()
            return
        self.open.pop()

    def handle_data(self, data):
        if any(t == "title" for t, _, _ in self.open):
            self.titles.append(data.strip())
        for m in CYRILLIC.finditer(data):
            self.cyrillic.append((m.group(0), self.lang_in_force(), self.getpos()[0]))

    def finish(self):
        self.close()
        for tag, _, line in self.open:
            self.fault(f"<{tag}> of line {line} is never closed")
        if not self.doctype:
            self.fault("no <!DOCTYPE html>")
        if not self.charset:
            self.fault('no <meta charset="utf-8">')
        if len(self.titles) != 1 or not self.titles[0]:
            self.fault("not one title with text")


def read(path, lang):
    name = os.path.basename(path)
    try:
        with open(path, "rb") as f:
            text = f.read().decode("utf-8")
    except OSError as e:
        return None, [f"{name}: {e.strerror}"]
    except UnicodeDecodeError as e:
        return None, [f"{name}: not UTF-8 at byte {e.start}"]
    page = Page(name)
    page.feed(text)
    page.finish()
    if page.lang != lang:
        page.fault(f'<html lang="{page.lang}">, not "{lang}"')
    folder = os.path.dirname(os.path.abspath(path))
    for href, line in page.hrefs:
        if href.startswith("#"):
            if href[1:] not in page.ids:
                page.faults.append(f"{name}:{line}: link {href} leads to no id")
        elif re.match(r"^[a-z][a-z0-9+.-]*:", href):
            continue  # a mail or web address
        elif not os.path.exists(os.path.join(folder, href.split("#")[0])):
            page.faults.append(f"{name}:{line}: link {href} leads to no file")
    if page.contents != page.sections:
        page.faults.append(f"{name}: the contents list {page.contents}, the sections are {page.sections}")
    return page, page.faults


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        return 2
    russian, faults = read(sys.argv[1], "ru")
    english, more = read(sys.argv[2], "en")
    faults += more
    if russian and not any(lang in (None, "ru") for _, lang, _ in russian.cyrillic):
        faults.append(f"{russian.name}: no Russian text")
    if english:
        for text, lang, line in english.cyrillic:
            if lang != "ru":
                faults.append(f'{english.name}:{line}: "{text}" is Russian outside lang="ru"')
    if russian and english:
        ru = russian.skeleton
        en = english.skeleton
        for i in range(max(len(ru), len(en))):
            r = ru[i] if i < len(ru) else ("(nothing)", "end")
            e = en[i] if i < len(en) else ("(nothing)", "end")
            if r[0] != e[0]:
                faults.append(f"{english.name}:{e[1]}: <{e[0]}> where {russian.name}:{r[1]} has <{r[0]}>")
                break
    for f in faults:
        print("FAIL:", f)
    if faults:
        return 1
    print(f"ok:   {sys.argv[1]} and {sys.argv[2]}: well-formed, links lead to their anchors, "
          f"{len(russian.sections)} sections alike")
    return 0


if __name__ == "__main__":
    sys.exit(main())
