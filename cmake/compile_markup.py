#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns a page's markup (a Qt Designer form) into C++ that builds the page and registers itself
under the page's "ms-appx:///" address, so that nothing is parsed when the program runs.

    compile_markup.py --address ms-appx:///Login1.xaml --shown pages/markup/Login1.ui IN.ui OUT.cpp

The code does what the form loader did with the same markup: elements are created in markup order
with their parents, their properties set one by one through the meta-object in markup order (texts
through QCoreApplication::translate with the form's <class> as the context), layouts filled in
order, tab stops applied last. Elements with a "connectionId" are listed in number order.

Anything this compiler does not know fails with "FILE:LINE: error: ..." on stderr and no output.
"""

import argparse
import re
import sys
import xml.parsers.expat


class MarkupError(Exception):
    def __init__(self, line, message):
        super().__init__(message)
        self.line = line
        self.message = message


class Node:
    def __init__(self, tag, attrs, line):
        self.tag = tag
        self.attrs = attrs
        self.line = line
        self.children = []
        self.text = ""

    def only(self, tags):
        for child in self.children:
            if child.tag not in tags:
                raise MarkupError(child.line, "<%s> is not allowed inside <%s>" % (child.tag, self.tag))

    def attributes(self, allowed):
        for name in self.attrs:
            if name not in allowed:
                raise MarkupError(self.line, "attribute '%s' of <%s> is not supported" % (name, self.tag))


def parse(data):
    parser = xml.parsers.expat.ParserCreate()
    root = Node("#document", {}, 1)
    stack = [root]

    def start(tag, attrs):
        node = Node(tag, attrs, parser.CurrentLineNumber)
        stack[-1].children.append(node)
        stack.append(node)

    def end(_tag):
        stack.pop()

    def text(data):
        stack[-1].text += data

    def doctype(*_args):
        raise MarkupError(parser.CurrentLineNumber, "a document type declaration is not allowed in markup")

    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.CharacterDataHandler = text
    parser.StartDoctypeDeclHandler = doctype
    try:
        parser.Parse(data, True)
    except xml.parsers.expat.ExpatError as e:
        raise MarkupError(e.lineno, "malformed XML: %s" % xml.parsers.expat.ErrorString(e.code))
    return root.children[0]


# The elements markup may name: C++ class, header, and whether it holds one child widget (a scroll area).
WIDGETS = {
    "Button": ("platform::Button", "platform/controls/Button.h", False),
    "Image": ("platform::Image", "platform/controls/Image.h", False),
    "RichEditBox": ("platform::RichEditBox", "platform/text/RichEditBox.h", False),
    "ScrollViewer": ("platform::ScrollViewer", "platform/controls/ScrollViewer.h", True),
    "TextBlock": ("platform::TextBlock", "platform/controls/TextBlock.h", False),
    "QCheckBox": ("QCheckBox", "QCheckBox", False),
    "QFrame": ("QFrame", "QFrame", False),
    "QLabel": ("QLabel", "QLabel", False),
    "QLineEdit": ("QLineEdit", "QLineEdit", False),
    "QPlainTextEdit": ("QPlainTextEdit", "QPlainTextEdit", False),
    "QPushButton": ("QPushButton", "QPushButton", False),
    "QScrollArea": ("QScrollArea", "QScrollArea", True),
    "QToolButton": ("QToolButton", "QToolButton", False),
    "QWidget": ("QWidget", "QWidget", False),
}
# Layouts: C++ class, header, and whether it is a box layout (which may hold layouts as well).
LAYOUTS = {
    "QVBoxLayout": ("QVBoxLayout", "QBoxLayout", True),
    "QHBoxLayout": ("QHBoxLayout", "QBoxLayout", True),
    "FlowLayout": ("platform::FlowLayout", "platform/look/FlowLayout.h", False),
}
MARGINS = ("leftMargin", "topMargin", "rightMargin", "bottomMargin")
ICON_STATES = {
    "normaloff": "QIcon::Normal, QIcon::Off", "normalon": "QIcon::Normal, QIcon::On",
    "disabledoff": "QIcon::Disabled, QIcon::Off", "disabledon": "QIcon::Disabled, QIcon::On",
    "activeoff": "QIcon::Active, QIcon::Off", "activeon": "QIcon::Active, QIcon::On",
    "selectedoff": "QIcon::Selected, QIcon::Off", "selectedon": "QIcon::Selected, QIcon::On",
}
SCOPED_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)+$")
NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def c_string(text):
    """A C string literal holding text as UTF-8 (octal escapes, so no escape runs into the next byte)."""
    out = []
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if ch == "\\" or ch == '"':
            out.append("\\" + ch)
        elif ch == "?":
            out.append("\\?")  # no trigraphs
        elif 0x20 <= byte < 0x7F:
            out.append(ch)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def qstring(text):
    return "QString()" if text == "" else "QString::fromUtf8(%s)" % c_string(text)


def number_of(node, what):
    text = node.text.strip()
    if not re.fullmatch(r"[+-]?[0-9]+", text):
        raise MarkupError(node.line, "%s '%s' is not a number" % (what, text))
    value = int(text)
    if not -2**31 <= value < 2**31:
        raise MarkupError(node.line, "%s %s is out of range" % (what, text))
    return value


def value_element(prop):
    values = [c for c in prop.children]
    if len(values) != 1:
        raise MarkupError(prop.line, "property '%s' must hold exactly one value" % prop.attrs.get("name", ""))
    return values[0]


def size_of(node):
    node.only(("width", "height"))
    parts = {c.tag: number_of(c, c.tag) for c in node.children}
    if set(parts) != {"width", "height"}:
        raise MarkupError(node.line, "a size needs a width and a height")
    return parts["width"], parts["height"]


def resource_path(node):
    path = node.text.strip()
    if not path.startswith(":/"):
        raise MarkupError(node.line, "'%s' is not a resource path (\":/...\")" % path)
    return path


class Compiler:
    def __init__(self, shown, address):
        self.shown = shown
        self.address = address
        self.context = ""
        self.lines = []  # (markup line or None, text)
        self.includes = {"QCoreApplication", "QString", "QVariant", "QWidget"}
        self.elements = []  # (name, markup class, C++ class, line)
        self.connections = {}  # number -> (variable, name, line)
        self.widget_vars = {}  # name -> variable
        self.counter = 0

    def emit(self, line, text):
        self.lines.append((line, text))

    def variable(self):
        self.counter += 1
        return "e%d" % self.counter

    # Values as the form loader converts them: strings translated unless notr, enums and sets as
    # their numbers (the property's own type takes them), resources by their path.
    def value(self, prop, element_class):
        name = prop.attrs["name"]
        node = value_element(prop)
        if node.tag == "string":
            node.attributes(("notr", "comment", "extracomment"))
            node.only(())
            text = node.text
            if name == "shortcut":
                # A key sequence is never translated.
                self.includes.add("QKeySequence")
                return "QVariant::fromValue(QKeySequence(%s))" % qstring(text)
            if node.attrs.get("notr") in ("true", "yes"):
                return "QVariant(%s)" % qstring(text)
            comment = node.attrs.get("comment")
            if text == "" and not comment:
                return "QVariant(QString())"
            return "QVariant(QCoreApplication::translate(%s, %s, %s))" % (
                c_string(self.context), c_string(text), c_string(comment) if comment else "nullptr")
        node.attributes(())
        if node.tag == "number":
            node.only(())
            return "QVariant(int(%d))" % number_of(node, "number")
        if node.tag == "bool":
            node.only(())
            text = node.text.strip()
            if text not in ("true", "false"):
                raise MarkupError(node.line, "'%s' is not a bool (true or false)" % text)
            return "QVariant(%s)" % text
        if node.tag == "enum":
            node.only(())
            text = node.text.strip()
            if not SCOPED_NAME.match(text):
                raise MarkupError(node.line, "enumeration value '%s' must be written with its scope (Qt::NoFocus)" % text)
            return "QVariant(int(%s))" % text
        if node.tag == "set":
            node.only(())
            parts = [p.strip() for p in node.text.split("|")]
            for part in parts:
                if not SCOPED_NAME.match(part):
                    raise MarkupError(node.line, "flag '%s' must be written with its scope (Qt::AlignTop)" % part)
            return "QVariant(%s)" % " | ".join("int(%s)" % p for p in parts)
        if node.tag == "size":
            self.includes.add("QSize")
            return "QVariant(QSize(%d, %d))" % size_of(node)
        if node.tag == "cursorShape":
            node.only(())
            text = node.text.strip()
            if not NAME.match(text):
                raise MarkupError(node.line, "'%s' is not a cursor shape" % text)
            self.includes.add("QCursor")
            return "QVariant::fromValue(QCursor(Qt::%s))" % text
        if node.tag == "pixmap":
            node.only(())
            self.includes.add("QPixmap")
            return "QVariant::fromValue(QPixmap(%s))" % qstring(resource_path(node))
        if node.tag == "iconset":
            node.only(tuple(ICON_STATES))
            if not node.children:
                raise MarkupError(node.line, "an icon needs at least one state (<normaloff>)")
            self.includes.add("QIcon")
            adds = " ".join("icon.addFile(%s, QSize(), %s);" % (qstring(resource_path(c)), ICON_STATES[c.tag])
                            for c in node.children)
            self.includes.add("QSize")
            return "[] { QIcon icon; %s return QVariant::fromValue(icon); }()" % adds
        raise MarkupError(node.line, "property type <%s> is not supported" % node.tag)

    def properties(self, owner, var, class_name, props):
        for prop in props:
            prop.attributes(("name", "stdset"))
            name = prop.attrs.get("name", "")
            if not NAME.match(name):
                raise MarkupError(prop.line, "'%s' is not a property name" % name)
            if name in ("buddy", "geometry"):
                raise MarkupError(prop.line, "property '%s' is not supported in markup" % name)
            if name == "connectionId":
                node = value_element(prop)
                if node.tag != "number":
                    raise MarkupError(node.line, "element '%s': connection number '%s' is not a number" % (owner, node.text.strip()))
                number = number_of(node, "element '%s': connection number" % owner)
                if number in self.connections:
                    first = self.connections[number]
                    raise MarkupError(node.line, "connection number %d is used twice ('%s' at line %d and '%s')"
                                      % (number, first[1], first[2], owner))
                self.connections[number] = (var, owner, node.line)
            self.emit(prop.line, '%s->setProperty("%s", %s);' % (var, name, self.value(prop, class_name)))

    def widget(self, node, parent_var, parent_is_scroll):
        node.attributes(("class", "name", "native"))
        markup_class = node.attrs.get("class", "")
        if markup_class not in WIDGETS:
            raise MarkupError(node.line, "unknown element class '%s'" % markup_class)
        cpp_class, header, is_scroll = WIDGETS[markup_class]
        name = node.attrs.get("name", "")
        if not NAME.match(name):
            raise MarkupError(node.line, "element of class '%s' needs a name" % markup_class)
        if name in self.widget_vars:
            raise MarkupError(node.line, "element name '%s' is used twice" % name)
        node.only(("property", "widget", "layout"))
        self.includes.add(header)
        var = self.variable()
        self.widget_vars[name] = var
        self.elements.append((name, markup_class, cpp_class, node.line))
        self.emit(node.line, "auto* %s = new %s(%s);" % (var, cpp_class, parent_var))
        self.emit(node.line, "%s->setObjectName(%s);" % (var, qstring(name)))
        self.properties(name, var, cpp_class, [c for c in node.children if c.tag == "property"])
        children = [c for c in node.children if c.tag == "widget"]
        layouts = [c for c in node.children if c.tag == "layout"]
        if is_scroll and (len(children) > 1 or layouts):
            raise MarkupError(node.line, "scroll area '%s' holds one widget and no layout" % name)
        if len(layouts) > 1:
            raise MarkupError(layouts[1].line, "element '%s' has more than one layout" % name)
        for child in children:
            self.widget(child, var, is_scroll)
        for layout in layouts:
            self.layout(layout, var, None, False)
        if parent_is_scroll:
            self.emit(node.line, "%s->setWidget(%s);" % (parent_var, var))
        return var

    def layout(self, node, owner_var, parent_layout_var, parent_is_box):
        node.attributes(("class", "name"))
        markup_class = node.attrs.get("class", "")
        if markup_class not in LAYOUTS:
            raise MarkupError(node.line, "unknown layout class '%s'" % markup_class)
        cpp_class, header, is_box = LAYOUTS[markup_class]
        if parent_layout_var and not parent_is_box:
            raise MarkupError(node.line, "a layout can be placed only in a box layout")
        name = node.attrs.get("name", "")
        node.only(("property", "item"))
        self.includes.add(header)
        var = self.variable()
        if name:
            self.elements.append((name, markup_class, cpp_class, node.line))
        # A nested layout is made without a parent and joins its outer layout once filled.
        self.emit(node.line, "auto* %s = new %s(%s);" % (var, cpp_class, "" if parent_layout_var else owner_var))
        self.emit(node.line, "%s->setObjectName(%s);" % (var, qstring(name)))
        props = [c for c in node.children if c.tag == "property"]
        given = {}
        for prop in props:
            pname = prop.attrs.get("name")
            if pname in MARGINS + ("spacing",):
                v = value_element(prop)
                if v.tag != "number":
                    raise MarkupError(v.line, "layout property '%s' must be a number" % pname)
                given[pname] = number_of(v, pname)
            elif pname in ("margin", "horizontalSpacing", "verticalSpacing"):
                raise MarkupError(prop.line, "layout property '%s' is not supported" % pname)
        # Margins not given keep what the layout has now (the style's, for a widget's own layout).
        sides = ["left", "top", "right", "bottom"]
        kept = " ".join("%s = %d;" % (side, given[m]) for m, side in zip(MARGINS, sides) if m in given)
        self.emit(node.line, "{ int left = 0, top = 0, right = 0, bottom = 0; %s->getContentsMargins(&left, &top, &right, &bottom); %s%s%s->setContentsMargins(left, top, right, bottom); }"
                  % (var, kept, " " if kept else "", var))
        if "spacing" in given:
            self.emit(node.line, "%s->setSpacing(%d);" % (var, given["spacing"]))
        self.properties(name, var, cpp_class, props)
        for item in [c for c in node.children if c.tag == "item"]:
            item.attributes(())
            item.only(("widget", "layout", "spacer"))
            if len(item.children) != 1:
                raise MarkupError(item.line, "a layout item holds exactly one widget, layout or spacer")
            child = item.children[0]
            if child.tag == "widget":
                w = self.widget(child, owner_var, False)
                self.emit(child.line, "%s->addWidget(%s);" % (var, w))
            elif child.tag == "layout":
                inner = self.layout(child, owner_var, var, is_box)
                self.emit(child.line, "%s->addLayout(%s);" % (var, inner))
            else:
                self.spacer(child, var)
        return var

    def spacer(self, node, layout_var):
        node.attributes(("name",))
        node.only(("property",))
        width, height, size_type, vertical = 0, 0, "QSizePolicy::Expanding", False
        for prop in node.children:
            prop.attributes(("name", "stdset"))
            pname = prop.attrs.get("name")
            v = value_element(prop)
            if pname == "sizeHint" and v.tag == "size":
                width, height = size_of(v)
            elif pname == "sizeType" and v.tag == "enum" and re.fullmatch(r"QSizePolicy::[A-Za-z]+", v.text.strip()):
                size_type = v.text.strip()
            elif pname == "orientation" and v.tag == "enum" and v.text.strip() in ("Qt::Horizontal", "Qt::Vertical"):
                vertical = v.text.strip() == "Qt::Vertical"
            else:
                raise MarkupError(prop.line, "spacer property '%s' is not supported" % pname)
        self.includes.add("QSpacerItem")
        policies = ("QSizePolicy::Minimum, " + size_type) if vertical else (size_type + ", QSizePolicy::Minimum")
        self.emit(node.line, "%s->addItem(new QSpacerItem(%d, %d, %s));" % (layout_var, width, height, policies))

    def compile(self, ui):
        if ui.tag != "ui":
            raise MarkupError(ui.line, "markup must start with <ui>, not <%s>" % ui.tag)
        ui.attributes(("version", "language", "displayname", "stdsetdef", "stdSetDef"))
        ui.only(("class", "widget", "customwidgets", "tabstops", "resources", "connections", "author", "comment"))
        classes = [c for c in ui.children if c.tag == "class"]
        if len(classes) != 1 or not NAME.match(classes[0].text.strip()):
            raise MarkupError(ui.line, "markup needs one <class> naming it (its texts' translation context)")
        self.context = classes[0].text.strip()
        widgets = [c for c in ui.children if c.tag == "widget"]
        if len(widgets) != 1:
            raise MarkupError(ui.line, "markup holds exactly one root <widget>")
        for c in ui.children:
            if c.tag in ("resources", "connections") and c.children:
                raise MarkupError(c.children[0].line, "<%s> in markup is not supported: the page's code connects its elements" % c.tag)
        root = self.widget(widgets[0], "host", False)
        for stops in [c for c in ui.children if c.tag == "tabstops"]:
            stops.only(("tabstop",))
            order = []
            for stop in stops.children:
                name = stop.text.strip()
                if name not in self.widget_vars:
                    raise MarkupError(stop.line, "tab stop '%s' names no element of the markup" % name)
                order.append((stop.line, self.widget_vars[name]))
            for (_, a), (line, b) in zip(order, order[1:]):
                self.emit(line, "QWidget::setTabOrder(%s, %s);" % (a, b))
        for index, number in enumerate(sorted(self.connections)):
            var, _, line = self.connections[number]
            self.emit(line, "connected[%d] = %s;" % (index, var))
        self.emit(None, "return %s;" % root)

    def output(self, generated_name):
        out = []

        def line(text=""):
            out.append(text)

        line("// Generated from %s by cmake/compile_markup.py: edit the markup, not this file." % self.shown)
        line('#include "platform/shell/CompiledMarkup.h"')
        line()
        for header in sorted(h for h in self.includes if "/" in h):
            line('#include "%s"' % header)
        line()
        for header in sorted(h for h in self.includes if "/" not in h):
            line("#include <%s>" % header)
        line()
        line("namespace {")
        line()
        line("QWidget* build(QWidget* host, QObject** connected)")
        line("{")
        if not self.connections:
            line("    (void)connected;")
        # Statements from one markup line share one line here, so that #line can name it: a
        # compiler's message about a statement then points into the markup.
        groups = []
        for markup_line, text in self.lines:
            if groups and groups[-1][0] == markup_line and markup_line is not None:
                groups[-1][1].append(text)
            else:
                groups.append((markup_line, [text]))
        current = None
        for markup_line, texts in groups:
            if markup_line is not None and markup_line != current:
                line('#line %d "%s"' % (markup_line, self.shown))
            elif markup_line is None and current is not None:
                line('#line %d "%s"' % (len(out) + 2, generated_name))
            current = None if markup_line is None else markup_line + 1
            line("    " + " ".join(texts))
        if current is not None:
            line('#line %d "%s"' % (len(out) + 2, generated_name))
        line("}")
        line()
        line("const platform::CompiledMarkup::Element elements[] = {")
        for name, markup_class, cpp_class, at in self.elements:
            line("    { %s, %s, %s, %d }," % (c_string(name), c_string(markup_class), c_string(cpp_class), at))
        line("};")
        if self.connections:
            line()
            line("const platform::CompiledMarkup::Connection connections[] = {")
            for number in sorted(self.connections):
                _, name, at = self.connections[number]
                line("    { %d, %s, %d }," % (number, c_string(name), at))
            line("};")
        line()
        line("const platform::CompiledMarkup markup(%s, %s, %s, elements, %s, &build);" % (
            c_string(self.address), c_string(self.shown), c_string(self.context),
            "connections" if self.connections else "{}"))
        line()
        line("} // namespace")
        return "\n".join(out) + "\n"


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--address", required=True, help="the page's address, ms-appx:///Name.xaml")
    arguments.add_argument("--shown", help="the markup's name in messages and #line (default: its path)")
    arguments.add_argument("markup")
    arguments.add_argument("output")
    args = arguments.parse_args()
    shown = args.shown or args.markup
    if not re.fullmatch(r"ms-appx:///[A-Za-z0-9_./-]+", args.address):
        print("%s: error: '%s' is not an ms-appx:/// address" % (shown, args.address), file=sys.stderr)
        return 1
    try:
        with open(args.markup, "rb") as f:
            data = f.read()
    except OSError as e:
        print("%s: error: cannot read the markup: %s" % (shown, e.strerror), file=sys.stderr)
        return 1
    compiler = Compiler(shown, args.address)
    try:
        compiler.compile(parse(data))
    except MarkupError as e:
        print("%s:%d: error: %s" % (shown, e.line, e.message), file=sys.stderr)
        return 1
    text = compiler.output(args.output.replace("\\", "/").rsplit("/", 1)[-1])
    # Written only when it changed, so that an unchanged page is not compiled again.
    try:
        with open(args.output, "r", encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
