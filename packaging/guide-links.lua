-- Links from one page to another point at the rendered page: "x.md" and
-- "../docs/x.md#section" become "x.html" and "../docs/x.html#section". Links
-- elsewhere stay as written.
function Link(link)
    local page, section = link.target:match("^([%w%-_./]+)%.md(#?.*)$")
    if page then link.target = page .. ".html" .. section end
    return link
end
