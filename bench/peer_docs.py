#!/usr/bin/env python3
"""Writes the peer benchmark's documents for Sarvo, Qt and GTK: the mixed rows
of the peers' generator (button, label, text entry, check box) and, with
--buttons-only, the same tree with four push buttons per row in each format.

Usage: peer_docs.py PEERS_DIR N [N ...] --out OUTDIR [--buttons-only]
"""
import argparse
import importlib.util
import os
import re
import sys


def load_generator(peers):
    found = importlib.util.spec_from_file_location('gen_docs', os.path.join(peers, 'gen_docs.py'))
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


def buttons_gtk(text):
    # Labels and check buttons become buttons; an entry's text becomes a label and it stops growing.
    text = re.sub(r'class="(GtkLabel|GtkCheckButton)"', 'class="GtkButton"', text)
    text = re.sub(r'class="GtkEntry"', 'class="GtkButton"', text)
    text = text.replace('<property name="text">', '<property name="label">')
    return re.sub(r'\s*<property name="hexpand">True</property>', '', text)


def buttons_qt(text):
    return re.sub(r'class="(QLabel|QLineEdit|QCheckBox)"', 'class="QPushButton"', text)


def buttons_xul(text):
    text = re.sub(r'<(static|edit|checkbox) ', '<button ', text)
    return re.sub(r'<button id="(e\d+)" text=', r'<button id="\1" label=', text)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('peers')
    ap.add_argument('n', type=int, nargs='+')
    ap.add_argument('--out', required=True)
    ap.add_argument('--buttons-only', action='store_true')
    a = ap.parse_args(argv)
    gen = load_generator(a.peers)
    os.makedirs(a.out, exist_ok=True)
    forms = (('gtk.ui', gen.gtk_ui, buttons_gtk), ('qt.ui', gen.qt_ui, buttons_qt), ('xul', gen.xul, buttons_xul))
    for n in a.n:
        if n <= 0 or n % 4:
            ap.error('N must be a positive multiple of 4, got %d' % n)
        for suffix, make, only_buttons in forms:
            text = make(n)
            if a.buttons_only:
                text = only_buttons(text)
            with open(os.path.join(a.out, 'peer_%d.%s' % (n, suffix)), 'w', encoding='utf-8') as f:
                f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
