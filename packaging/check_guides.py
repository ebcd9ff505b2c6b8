"""Usage: check_guides.py FOLDER [TREE]
Checks each page rendered as HTML in FOLDER, or in its subfolders, against
its Markdown beside it: as many table rows and example blocks, every link to
a page or a section names a page and an id that are there, every link to
another file names one that is there (in FOLDER, or in TREE when given: the
source tree the pages were rendered from), and every picture shown is there.
Links are read from the linking page's own folder."""
import html.parser
import os
import re
import sys


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.pictures, self.rows, self.blocks = set(), [], [], 0, 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        if tag == "img" and "src" in attrs:
            self.pictures.append(attrs["src"])
        self.rows += tag == "tr"
        self.blocks += tag == "pre"


def markdown_counts(path):
    rows = blocks = 0
    fenced = False
    for line in open(path, encoding="utf-8"):
        if line.startswith("```"):
            blocks += not fenced
            fenced = not fenced
        elif not fenced and line.startswith("|") and not re.match(r"^\|[-:| ]+\|\s*$", line):
            rows += 1
    return rows, blocks


def main(folder, tree=None):
    pages = {}
    for here, _, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith(".html"):
                path = os.path.join(here, name)
                page = Page()
                page.feed(open(path, encoding="utf-8").read())
                pages[os.path.relpath(path, folder)] = page

    def there(name):
        return any(os.path.isfile(os.path.join(root, name)) for root in (folder, tree) if root)

    faults = []
    for name, page in pages.items():
        rows, blocks = markdown_counts(os.path.join(folder, name[:-5] + ".md"))
        if (page.rows, page.blocks) != (rows, blocks):
            faults.append("%s: %d table rows and %d blocks, the Markdown has %d and %d"
                          % (name, page.rows, page.blocks, rows, blocks))
        for link in page.links:
            if re.match(r"^[a-z]+:", link):
                continue
            target, _, section = link.partition("#")
            target = os.path.normpath(os.path.join(os.path.dirname(name), target)) if target else name
            if target.endswith(".html"):
                if target not in pages or (section and section not in pages[target].ids):
                    faults.append("%s: link %s leads nowhere" % (name, link))
            elif not there(target):
                faults.append("%s: link %s names no file" % (name, link))
        for picture in page.pictures:
            if not there(os.path.normpath(os.path.join(os.path.dirname(name), picture))):
                faults.append("%s: picture %s is missing" % (name, picture))
    for fault in faults:
        print("check_guides: " + fault, file=sys.stderr)
    return 1 if faults or not pages else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
