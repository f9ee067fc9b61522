#!/usr/bin/env python3
"""Median table and ratios from the lines bench/peers.sh collects.

Usage: peers_summary.py RAW.txt (lines: doc=D n=N run=R toolkit=T key=value ...)
Times in ms, memory in MiB; each cell is the median over the runs. total is
build + layout + show + render (process start to the first picture, less init).
"""
import statistics
import sys

COLS = [  # (header, key or function of the row, divisor)
    ('total ms', lambda r: sum(float(r[k]) for k in ('build_us', 'layout_us', 'show_us', 'render_us')), 1000.0),
    ('build ms', 'build_us', 1000.0),
    ('layout ms', 'layout_us', 1000.0),
    ('show ms', 'show_us', 1000.0),
    ('render ms', 'render_us', 1000.0),
    ('relayout+render ms', 'relayout_render_us', 1000.0),
    ('init ms', 'init_us', 1000.0),
    # Per control of the document: the toolkits count their widgets differently (boxes, layouts).
    ('build RSS KiB/control', lambda r: float(r['rss_build_growth_kib']) / float(r['n']), 1.0),
]
RATIOS = [('total', 0), ('init', 6), ('relayout+render', 5)]


def parse(path):
    groups = {}
    with open(path) as f:
        for line in f:
            kv = dict(p.split('=', 1) for p in line.split() if '=' in p)
            if 'toolkit' in kv:
                groups.setdefault((kv.get('doc', 'mixed'), int(kv['n']), kv['toolkit']), []).append(kv)
    return groups


def median(rows, col):
    _, key, div = col
    values = [key(r) if callable(key) else float(r[key]) for r in rows]
    return statistics.median(values) / div


def fmt(v):
    return '%.1f' % v if v >= 10 else '%.2f' % v


def main(path):
    groups = parse(path)
    print('| document | N | toolkit | runs | ' + ' | '.join(c[0] for c in COLS) + ' |')
    print('|' + '---|' * (4 + len(COLS)))
    keys = sorted(groups, key=lambda k: (k[0], k[1], k[2]))
    for key in keys:
        rows = groups[key]
        print('| %s | %d | %s | %d | ' % (key[0], key[1], key[2], len(rows)) +
              ' | '.join(fmt(median(rows, c)) for c in COLS) + ' |')
    print()
    print('| document | N | ' + ' | '.join('%s Sarvo/%s' % (name, peer) for name, _ in RATIOS
                                          for peer in ('Qt', 'GTK')) + ' |')
    print('|' + '---|' * (2 + 2 * len(RATIOS)))
    for doc, n in sorted({(k[0], k[1]) for k in groups}):
        sarvo = groups.get((doc, n, 'sarvo'))
        if not sarvo:
            continue
        cells = []
        for _, c in RATIOS:
            for peer in ('qt5', 'gtk3'):
                other = groups.get((doc, n, peer))
                cells.append('%.2f' % (median(sarvo, COLS[c]) / median(other, COLS[c])) if other else '-')
        print('| %s | %d | ' % (doc, n) + ' | '.join(cells) + ' |')


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
