"""make test-lava: docs/farm.md's LAVA farm on this machine, under an overlay of / whose changes stay in RAM: a
PostgreSQL cluster and a LAVA server in a network namespace of the run's own, and two workers, each in a network
namespace linked to the server's by a veth pair, each with a set made as test-farm makes its own. Submits
farm/lava's job for both sets at once through lavacli, then reads every test case back from the server.
Usage: lava_farm.py BUILD_DIR"""
import contextlib, glob, json, os, re, subprocess, sys, tempfile, time, types, pathlib

import jinja2

import harness, labgrid_sets

TOP, LAVA = labgrid_sets.TOP, labgrid_sets.TOP + '/farm/lava/'
# Read by every process of the server: jobs start on its events rather than on its 20 s poll.
SETTINGS = dict(LAVA_YAML_SETTINGS_EVENT_NOTIFICATION='true', ALLOWED_HOSTS='10.0.1.1,10.0.2.1')
WORKERS = {'worker-1': 'set-a', 'worker-2': 'set-b'}
LINK = ('netns add {0}', 'link add {0} type veth peer name eth0 netns {0}', 'addr add 10.0.{1}.1/24 dev {0}',
        'link set {0} up', '-n {0} addr add 10.0.{1}.2/24 dev eth0', '-n {0} link set eth0 up', '-n {0} link set lo up')
GONE = 'tulvakctl send: no session is reading'
# Each round's jobs, submitted at once: the set, the job's NAMES and LEVELS, and each case that must fail, with
# what its log must say. Neither set's levels may show on the other; before the second round set-a's session is
# killed, and set-b's job expects a level its item does not give.
ROUNDS = [
    [('set-a', 'XC/SETTIMING VE/off', 'QxApi_XC_SetDbgLevel=2 QxDrv_VE_SetDbgLevel=0 QxDrv_SYS_SetDbgLevel=', {}),
     ('set-b', 'SYS/ALL', 'QxDrv_SYS_SetDbgLevel=4 QxApi_XC_SetDbgLevel= QxDrv_VE_SetDbgLevel=', {})],
    [('set-a', 'XC/MUX', 'QxApi_XC_SetDbgLevel=8', {'set': GONE, 'QxApi_XC_SetDbgLevel': '', 'restore': GONE}),
     ('set-b', 'JPEG/API', 'QxApi_JPEG_SetDbgLevel=2 QxApi_XC_SetDbgLevel= QxDrv_VE_SetDbgLevel=',
      {'QxApi_JPEG_SetDbgLevel': ''})],
]


def private_root():
    """/ as an overlay of itself whose upper layer is a tmpfs: what the services write (/etc/lava-server,
    /var/lib/lava, the database) and what jobs unpack at a set's root (/lava-N) end with the run."""
    harness.mount('tulvak-lava', '/tmp', 'tmpfs', options='size=4g')
    [os.mkdir('/tmp/' + name) for name in ('upper', 'work', 'root')]
    harness.mount('tulvak-lava', '/tmp/root', 'overlay', options='lowerdir=/,upperdir=/tmp/upper,workdir=/tmp/work')
    for folder in ('/dev', '/proc', '/sys'):
        harness.mount(folder, '/tmp/root' + folder, flags=0x5000, options='')  # MS_BIND | MS_REC
    os.chroot('/tmp/root')
    os.chdir('/')
    harness.mount('tulvak-lava', '/dev/shm', 'tmpfs')  # PostgreSQL's shared memory


def server(test, scratch, device):
    """PostgreSQL, the database made as the package would have made it, the server's three services, then the
    farm: each worker's settings, each set's device dictionary and device, and a token for lavacli."""
    os.environ.update(SETTINGS)
    postgres = glob.glob('/usr/lib/postgresql/*/bin/')[0]
    os.mkdir('/run/postgresql')
    subprocess.run(['chown', 'postgres:', '/run/postgresql', scratch], check=True)
    subprocess.run(['runuser', '-u', 'postgres', '--', postgres + 'initdb', '-A', 'trust', scratch + '/db'], check=True,
                   capture_output=True)
    harness.Process(test, ['runuser', '-u', 'postgres', '--', postgres + 'postgres', '-D', scratch + '/db', '-c',
                           'fsync=off'], stderr=subprocess.STDOUT).wait_for('ready to accept connections', 30)
    subprocess.run(['/usr/bin/python3', '/usr/share/lava-server/postinst.py', '--config', '--db', '--fixup'],
                   check=True, capture_output=True)
    for command in (['gunicorn3', 'lava_server.wsgi', '--bind', '0.0.0.0:8000', '--workers', '3'],
                    ['lava-server', 'manage', 'lava-publisher'], ['lava-server', 'manage', 'lava-scheduler']):
        harness.Process(test, command + ['--log-file', '-'], stderr=subprocess.STDOUT)
    manage = lambda *words: subprocess.run(['lava-server', 'manage', *words], check=True, capture_output=True,
                                           text=True).stdout
    token, workers = os.urandom(16).hex(), {}
    manage('users', 'add', 'admin', '--superuser')
    manage('tokens', 'add', '--user', 'admin', '--secret', token)
    manage('device-types', 'add', 'ssh')
    for number, (worker, name) in enumerate(WORKERS.items(), 1):
        pathlib.Path(f'/etc/lava-server/dispatcher.d/{worker}.yaml').write_text(f'dispatcher_ip: 10.0.{number}.2\n')
        pathlib.Path(f'/etc/lava-server/dispatcher-config/devices/{name}.jinja2').write_text(device)
        workers[worker] = manage('workers', 'add', worker).split()[-1]
        manage('devices', 'add', '--device-type', 'ssh', '--worker', worker, '--tags', name, '--', name)
    return token, workers


def run(test, build):
    files = {name: pathlib.Path(LAVA + name).read_text() for name in os.listdir(LAVA)}
    page = pathlib.Path(TOP + '/docs/farm.md').read_text()
    shown = [name for name, text in files.items() if f' farm/lava/{name}\n{text}```\n' in page]
    assert len(shown) == len(files), f'docs/farm.md shows only {shown} of farm/lava/ as they are'
    device = dict(re.findall(r"set (\w+) = '?([^' ]*)'? %}", files['tulvak-set.jinja2']))
    private_root()
    scratch, begin = tempfile.mkdtemp(), time.monotonic()
    phase = lambda what: print(f'lava: {what} after {time.monotonic() - begin:.0f} s', flush=True)
    labgrid_sets.network(scratch, 0x08000000)  # CLONE_NEWIPC too: PostgreSQL's semaphores end with the run
    token, workers = server(test, scratch, files['tulvak-set.jinja2'])
    phase('server up')
    lava = lambda *words: subprocess.run(['lavacli', '--uri', f'http://admin:{token}@127.0.0.1:8000/RPC2',
                                          *map(str, words)], check=True, capture_output=True, text=True).stdout
    sessions = {}
    for number, (worker, name) in enumerate(WORKERS.items(), 1):
        [subprocess.run(['ip', *line.format(worker, number).split()], check=True) for line in LINK]
        net, url = ['nsenter', '--net=/run/netns/' + worker], f'http://10.0.{number}.1'
        sessions[name] = labgrid_sets.start(test, scratch, build + '/bin/tulvak', name, device['ssh_port'],
                                            device['ssh_identity_file'], net)
        # A worker learns that its job ended at its next ping: every second rather than every 20.
        harness.Process(test, [*net, 'lava-worker', '--name', worker, '--token', workers[worker], '--url',
                               url + ':8000/', '--ws-url', url + ':8001/ws/', '--worker-dir',
                               '/var/lib/lava/dispatcher/' + worker, '--ping-interval', '1', '--log-file', '-'],
                        stderr=subprocess.STDOUT)
    deadline = time.monotonic() + 60
    while any(json.loads(lava('workers', 'show', worker, '--json'))['state'] != 'Online' for worker in WORKERS):
        assert time.monotonic() < deadline, 'the workers are not online'
    phase('workers online')
    problems = []
    for number, jobs in enumerate(ROUNDS):
        if number:
            sessions['set-a'].kill()
        for name, names, levels, _ in jobs:
            pathlib.Path(f'{scratch}/{name}.yaml').write_text(jinja2.Template(files['tulvak-job.yaml.jinja2']).render(
                set=name, names=names, levels=levels, tulvakctl=build + '/bin/tulvakctl', timeout=3,
                definition=files['tulvak-levels.yaml']))
        ids = lava('jobs', 'submit', *(f'{scratch}/{name}.yaml' for name, *_ in jobs)).split()
        for (name, names, levels, failing), id in zip(jobs, ids):
            lava('jobs', 'wait', id, '--polling', 1)
            expected = dict(pair.split('=') for pair in levels.split())
            cases = {case['name']: case for case in json.loads(lava('results', id, '--json'))
                     if case['suite'].endswith('_tulvak-levels')}
            problems += [f'job {id} on {name}: no case {case}' for case in {'set', *expected} - cases.keys()]
            for case in cases.values():
                message, value = failing.get(case['name']), expected.get(case['name'])
                said = lava('jobs', 'logs', id, '--start', case['log_start_line'], '--end',
                            case['log_end_line']) if message else ''
                if (case['result'] == 'fail') != (case['name'] in failing) or message and message not in said or \
                        case['result'] == 'pass' and value and float(case['measurement']) != float(value):
                    problems.append(f'job {id} on {name}: {case["name"]} {case["result"]}, level {case["measurement"]}'
                                    f'{said and ", its log: " + said}')
    phase('jobs done')
    return problems


if __name__ == '__main__':
    if len(sys.argv) != 2 or not os.path.isfile(os.path.join(sys.argv[1], 'bin', 'tulvak')):
        sys.exit(__doc__.rstrip() + '  (a build folder with bin/tulvak and bin/tulvakctl)')
    with contextlib.ExitStack() as cleanups:
        problems = run(types.SimpleNamespace(addCleanup=cleanups.callback), os.path.abspath(sys.argv[1]))
    sys.exit('\n'.join(problems) or None)
