"""Prints what an iCalendar file holds, as JSON, read by python3-icalendar: the reader the
iCalendar tests hold the program's calendars against, written by others than the program's
own reader (libical).

    /usr/bin/python3 read_calendar.py FILE
"""
import json
import sys

import icalendar


def text(value):
    return None if value is None else str(value)


def when(prop):
    return None if prop is None else prop.dt.isoformat()


def categories(component):
    found = component.get('categories')
    if found is None:
        return []
    if not isinstance(found, list):
        found = [found]
    return [str(c) for category in found for c in category.cats]


def related(component):
    found = component.get('related-to')
    if found is None:
        return []
    if not isinstance(found, list):
        found = [found]
    return [[str(r), r.params.get('RELTYPE', 'PARENT')] for r in found]


def alarms(component):
    return [{'action': text(a.get('action')),
             'trigger_seconds': int(a.get('trigger').dt.total_seconds()),
             'related': a.get('trigger').params.get('RELATED', 'START')}
            for a in component.walk('VALARM')]


def main():
    with open(sys.argv[1], 'rb') as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    out = []
    for c in calendar.walk():
        if c.name not in ('VTODO', 'VEVENT'):
            continue
        out.append({
            'type': c.name,
            'uid': text(c.get('uid')),
            'summary': text(c.get('summary')),
            'description': text(c.get('description')),
            'due': when(c.get('due')),
            'dtstart': when(c.get('dtstart')),
            'dtend': when(c.get('dtend')),
            'completed': when(c.get('completed')),
            'created': when(c.get('created')),
            'priority': c.get('priority'),
            'status': text(c.get('status')),
            'percent': c.get('percent-complete'),
            'categories': categories(c),
            'related': related(c),
            'alarms': alarms(c),
            'kind': text(c.get('x-vantrel-kind')),
            'seconds': text(c.get('x-vantrel-seconds')),
        })
    print(json.dumps(out))


main()
